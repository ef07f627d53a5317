// Hot Restore: the Restore dialog, in hot mode, once for each selected
// project of the list in turn.
#pragma once

#include <atomic>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "commands/hot_mode.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// Runs on the window's thread; the dialogs are reached through Ui
// (ProjectDialog::HotRestore). `hotMode` is Restore while it runs; a "Stop
// Hot" sets it to None, and no further project is visited once the current
// dialog closes. Each visited project of `list` becomes the active project
// with its settings files checked and opened; a project without backups to
// offer (marked deleted in `registry`, or without a backup folder) is
// passed over. Error 5 without a selection mark, 30 for a project whose
// two folders are both gone (this ends the sequence); errors are shown
// with the context's owner. `busy` (the window's count of running tasks)
// is raised while projects are visited. At the end no project is active,
// `hotMode` is None and `busy` is as before.
void HotRestore(const CommandContext& context, const CProjectList& list,
                CProfileFile& registry, CActiveProjectState& active,
                std::atomic<HotMode>& hotMode, std::atomic<int>& busy);

}  // namespace ostrel
