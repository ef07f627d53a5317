// The window's backup of its active project, and the window's View Bak
// Report command it offers at the end. Headless: the window runs
// BackupCurrentProject on a worker thread. The backup may repair the
// active project's backup folder and settings files first (clearing its
// "Delete" mark in the registry); the report's switch is read from them.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"

namespace ostrel {

// Checks the active project (errors 7, 32; the backup-folder and settings
// checks, which may offer to repair), then runs the backup steps with the
// context's progress, detail line empty, "Stop". Never throws: an error is
// shown with the context's owner.
void BackupCurrentProject(const CommandContext& context, CProfileFile& registry,
                          CActiveProjectState& active);

// "View Bak Report": with reports off, offers to switch them on (the Backup
// Exclusion dialog); otherwise opens the report, or says there is none.
void ViewReport(const CommandContext& context,
                const CActiveProjectState& active);

}  // namespace ostrel
