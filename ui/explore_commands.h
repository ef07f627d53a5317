// Explore Project and Explore Backup over the list's selected rows, and the
// tray commands' check for an active project.
#pragma once

#include <string>

#include "projects/main_model.h"

namespace ostrel {

// Without a selection mark throws CExcp 5. Opens each selected row's project
// folder in list order; a missing one throws CExcp 7 and the rows after it
// are not visited.
void ExploreSelectedProjects(CMainModel& model);

// As above with the backup folders; a missing one is offered for recreation
// (CheckBackupFolder, which throws CExcp 8 when refused) before it opens.
void ExploreSelectedBackups(CMainModel& model);

// True when `path` is not empty and no hot sequence runs; otherwise says
// "No Project selected!" under `caption`.
bool TrayCommandAllowed(CMainModel& model, const std::string& path,
                        const std::string& caption);

}  // namespace ostrel
