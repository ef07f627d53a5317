// "New Project" and "Add Existing Project" once their dialog was confirmed:
// register the project (a row of `list`, a section of `registry`), make it
// active, and create or check its settings files, asking through the
// context. The fields are those ConfirmProjectFields returned.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/project_fields.h"
#include "projects/project_list.h"

namespace ostrel {

// Registers the project with "MBakDir" = the main backup folder, makes it
// active and creates its settings files (which makes its backup folder).
void NewProject(const CommandContext& context, CProjectList& list,
                CProfileFile& registry, CActiveProjectState& active,
                const ProjectFields& confirmed);

// Registers the project, makes it active and checks its settings files,
// offering to create them. When the person declines, the project stays
// registered but inactive and the error is shown.
void AddExistingProject(const CommandContext& context, CProjectList& list,
                        CProfileFile& registry, CActiveProjectState& active,
                        const ProjectFields& confirmed);

}  // namespace ostrel
