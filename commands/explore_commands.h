// Explore Project and Explore Backup over the list's selected rows.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// Without a selection mark throws CExcp 5. Opens each selected row's project
// folder in list order; a missing one throws CExcp 7 and the rows after it
// are not visited.
void ExploreSelectedProjects(const CommandContext& context,
                             const CProjectList& list);

// As above with the backup folders; a missing one is offered for recreation
// (CheckBackupFolder, which throws CExcp 8 when refused) before it opens.
// The recreation clears the project's "Delete" mark in `registry` and makes
// its settings files, with `active`'s format when it is the active one.
void ExploreSelectedBackups(const CommandContext& context,
                            const CProjectList& list, CProfileFile& registry,
                            CActiveProjectState& active);

}  // namespace ostrel
