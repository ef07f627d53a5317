// Hot Backup: every selected project of the list backed up in turn, each
// exactly as the command line backs up a project given by its number.
#pragma once

#include <atomic>
#include <string>

#include "commands/command_context.h"
#include "commands/hot_mode.h"
#include "projects/project_list.h"

namespace ostrel {

// Runs on a worker; the caller has set `hotMode` to Backup. Each selected
// row of `list`, in list order, is backed up by the command-line driver
// with "#" and the row's number in the registry `registryPath`, through
// the context's progress with "Stop Hot": pressing it stops that project's
// backup and sets `hotMode` to None, so no further project starts. Each
// project's own outcome is shown by the driver. Error 5 (shown with the
// context's owner) without a selection mark. `hotMode` is None at the end,
// however it ends. Returns how many projects ran.
int HotBackup(const CommandContext& context, const CProjectList& list,
              const std::string& registryPath, std::atomic<HotMode>& hotMode);

}  // namespace ostrel
