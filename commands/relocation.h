// "Change Project Path" and "Move Backup Folder" for the one selected row.
// Each is a whole command: failures are shown to the person (with the
// command's caption where the error has none of its own), and the project
// is left inactive if it was the active one.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Points the project at another folder; nothing on disk moves.
void ChangeProjectPath(CMainModel& model);

// Copies the backup folder, with its versions and settings files, into a
// chosen folder, points the registry at the copy, then deletes the old one.
// The copy and the deletion show a "Moving" progress without Stop, so the
// command may run on a worker.
void MoveBackupFolder(CMainModel& model);

}  // namespace ostrel
