// The main window's active version: the version its Restore button
// restores with one click, chosen with the Restore dialog's Set Active.
#pragma once

#include <string>

#include "commands/active_project_state.h"

namespace ostrel {

// The Restore button's text for a version: "Restore ", "(C) " with
// Cleanup, "Backup ", then the part of the name from its first "(" to its
// last ")" ("(00003)"). Without "(" the part starts at the name's front;
// without ")" it is empty.
std::string RestoreButtonLabel(const std::string& versionName, bool cleanup);

// Set active version: the restore mode becomes WithCleanup or
// WithoutCleanup; the source is the active project's backup folder + the
// name, the target its project folder, the command `command` (the extract
// command's text, or empty); the Restore button gets its label. The
// observer hears of it.
void SetActiveVersion(CActiveProjectState& active,
                      const std::string& versionName, bool cleanup,
                      const std::string& command);

}  // namespace ostrel
