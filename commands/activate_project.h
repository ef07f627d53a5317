// Activate: the list's one selected project becomes the active project,
// with its folders checked and its settings files opened. It reads the
// list, may clear the project's "Delete" mark in the registry while it
// repairs the backup folder, and asks through the context.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// The caption errors without one of their own take when Activate shows them.
inline constexpr char kActivateCaption[] = "Activate Project...";

// Throws CExcp 35 (several rows selected), 5 (none), 30 (both folders of
// the project are missing), 8 (the person refused to recreate the backup
// folder) and the settings files' 32 to 34. The project is left active only
// when its files were opened (or the backup folder was just recreated and
// the project reconfigured); any failure or a repaired settings file leaves
// no project active, so no half-opened project can be backed up.
void ActivateSelectedProject(const CommandContext& context,
                             const CProjectList& list, CProfileFile& registry,
                             CActiveProjectState& active);

}  // namespace ostrel
