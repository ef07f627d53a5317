// "Change Project Path" and "Move Backup Folder" for the one selected row.
// Each is a whole command: failures are shown to the person (with the
// command's caption where the error has none of its own), and the project
// is left inactive if it was the active one.
#pragma once

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// Points the project at another folder; nothing on disk moves.
void ChangeProjectPath(const CommandContext& context, CProjectList& list,
                       CProfileFile& registry, CActiveProjectState& active);

// Copies the backup folder, with its versions and settings files, into a
// chosen folder, points the registry at the copy, then deletes the old one.
// The copy and the deletion show a "Moving" progress without Stop, so the
// command may run on a worker.
void MoveBackupFolder(const CommandContext& context, CProjectList& list,
                      CProfileFile& registry, CActiveProjectState& active);

}  // namespace ostrel
