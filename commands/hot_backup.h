// Hot Backup: every selected project of the list backed up in turn, each
// exactly as the command line backs up a project given by its number.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Runs on a worker; the caller has set m_nHotMode to 1. Each selected row,
// in list order, is backed up by the command-line driver with "#" and the
// row's number, through the window's progress with "Stop Hot": pressing it
// stops that project's backup and sets m_nHotMode to -1, so no further
// project starts. Each project's own outcome is shown by the driver. Error
// 5 (shown with the window as owner) without a selection mark. m_nHotMode
// is -1 at the end, however it ends. Returns how many projects ran.
int HotBackup(CMainModel& model);

}  // namespace ostrel
