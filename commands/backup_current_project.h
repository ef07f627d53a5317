// The window's backup of its active project, and the window's View Bak
// Report command it offers at the end. Headless: the window runs
// BackupCurrentProject on a worker thread with its model. Both work on the
// whole model: the backup may repair and rebind the active project's
// settings files first, and the report's switch is read from them.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Checks the active project (errors 7, 32; the backup-folder and settings
// checks, which may offer to repair), then runs the backup steps with the
// model's progress, detail line empty, "Stop". Never throws: an error is
// shown with the window as owner.
void BackupCurrentProject(CMainModel& model);

// "View Bak Report": with reports off, offers to switch them on (the Backup
// Exclusion dialog); otherwise opens the report, or says there is none.
void ViewReport(CMainModel& model);

}  // namespace ostrel
