// Taking projects out of the registry, with or without their backups:
// Delete Selections, Delete All, Clean Settings, Remove Selections and
// Reset Pojects List.
//
// The two deletions run on a worker thread and show a stepped progress per
// project; Stop ends them before the next version. The other three run on
// the window's thread. Every command asks first; any answer but Yes ends it
// without a word.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "commands/deletion_pauses.h"
#include "commands/main_model.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// The window-thread part of Delete Selections: false, with error 5 shown,
// when the list has no selection mark; then the worker is not started.
bool CanDeleteSelections(const CommandContext& context,
                         const CProjectList& list);

// Worker of Delete Selections: deletes each selected project's versions,
// settings files and (empty, or agreed) backup folder, removes its row and
// rewrites the registry; a project that goes stops being active. Errors
// are shown here. False when Stop ended it (the caller then closes the
// progress), true otherwise.
bool DeleteSelectedProjects(const CommandContext& context, CProjectList& list,
                            CProfileFile& registry, CActiveProjectState& active,
                            const DeletionPauses& pauses = {});

// Worker of Delete All: deletes every project's backups, then the registry
// file, says goodbye and asks the window to close as its close box does.
// Result as above. It takes the whole model, as it ends the program.
bool DeleteAllProjects(CMainModel& model, const DeletionPauses& pauses = {});

// Deletes the registry file only and ends the program at once. Does
// nothing unless the person agrees. It takes the whole model, as it ends
// the program.
void CleanSettings(CMainModel& model);

// Takes the selected projects off the list and the registry; their backup
// folders stay, and a project that goes stops being active. Error 5
// (shown) without a selection mark.
void RemoveSelectedProjects(const CommandContext& context, CProjectList& list,
                            CProfileFile& registry,
                            CActiveProjectState& active);

// Makes the registry again empty and no project active; backup folders
// stay.
void ResetProjectList(const CommandContext& context, CProjectList& list,
                      CProfileFile& registry, CActiveProjectState& active);

}  // namespace ostrel
