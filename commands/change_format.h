// "Change Format", the action that opens the Backup Format dialog over the
// active project once its backup folder and settings files have passed
// their checks. A confirmed dialog may have changed the version names, so
// the version the Restore button held is forgotten. Headless: the window
// runs it on its own thread, the dialog through the context's Ui.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"

namespace ostrel {

// The checks (which may repair the project and so open both dialogs
// already: nothing more then), then the dialog. Never throws: an error of
// the checks is shown with the context's owner.
void ChangeFormat(const CommandContext& context, CProfileFile& registry,
                  CActiveProjectState& active);

}  // namespace ostrel
