// Hot Restore: the Restore dialog, in hot mode, once for each selected
// project of the list in turn.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Runs on the window's thread; the dialogs are reached through Ui
// (ProjectDialog::HotRestore). m_hotMode is Restore while it runs; a "Stop
// Hot" sets it to None, and no further project is visited once the current
// dialog closes. Each visited project becomes the active project with its
// settings files bound (so this works on the whole model); a project
// without backups to offer (marked deleted, or without a backup folder) is
// passed over. Error 5 without a selection mark, 30 for a project whose
// two folders are both gone (this ends the sequence); errors are shown
// with the window as owner. At the end no project is active, m_hotMode is
// None and m_nBusy is as before.
void HotRestore(CMainModel& model);

}  // namespace ostrel
