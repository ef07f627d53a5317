// Explore Project and Explore Backup over the list's selected rows.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Without a selection mark throws CExcp 5. Opens each selected row's project
// folder in list order; a missing one throws CExcp 7 and the rows after it
// are not visited.
void ExploreSelectedProjects(CMainModel& model);

// As above with the backup folders; a missing one is offered for recreation
// (CheckBackupFolder, which throws CExcp 8 when refused) before it opens.
void ExploreSelectedBackups(CMainModel& model);

}  // namespace ostrel
