// Taking projects out of the registry, with or without their backups:
// Delete Selections, Delete All, Clean Settings, Remove Selections and
// Reset Pojects List.
//
// The two deletions run on a worker thread and show a stepped progress per
// project; Stop ends them before the next version. The other three run on
// the window's thread. Every command asks first; any answer but Yes ends it
// without a word.
#pragma once

#include "commands/deletion_pauses.h"
#include "commands/main_model.h"

namespace ostrel {

// The window-thread part of Delete Selections: false, with error 5 shown,
// when the list has no selection mark; then the worker is not started.
bool CanDeleteSelections(CMainModel& model);

// Worker of Delete Selections: deletes each selected project's versions,
// settings files and (empty, or agreed) backup folder, removes its row and
// rewrites the registry. Errors are shown here. False when Stop ended it
// (the caller then closes the progress), true otherwise.
bool DeleteSelectedProjects(CMainModel& model,
                            const DeletionPauses& pauses = {});

// Worker of Delete All: deletes every project's backups, then the registry
// file, says goodbye and asks the window to close as its close box does.
// Result as above.
bool DeleteAllProjects(CMainModel& model, const DeletionPauses& pauses = {});

// Deletes the registry file only and ends the program at once. Does
// nothing unless the person agrees.
void CleanSettings(CMainModel& model);

// Takes the selected projects off the list and the registry; their backup
// folders stay. Error 5 (shown) without a selection mark.
void RemoveSelectedProjects(CMainModel& model);

// Makes the registry again empty; backup folders stay.
void ResetProjectList(CMainModel& model);

}  // namespace ostrel
