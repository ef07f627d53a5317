// "New Project" and "Add Existing Project" once their dialog was confirmed:
// register the project, make it active, and create or check its settings
// files (which the model binds, so these work on the whole model). The
// fields are those ConfirmProjectFields returned.
#pragma once

#include "commands/main_model.h"
#include "projects/project_fields.h"

namespace ostrel {

// Registers the project with "MBakDir" = the main backup folder, makes it
// active and creates its settings files (which makes its backup folder).
void NewProject(CMainModel& model, const ProjectFields& confirmed);

// Registers the project, makes it active and checks its settings files,
// offering to create them. When the person declines, the project stays
// registered but inactive and the error is shown.
void AddExistingProject(CMainModel& model, const ProjectFields& confirmed);

}  // namespace ostrel
