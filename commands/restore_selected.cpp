// The dialog's restore keeps what it checked to itself: the main window's
// active version changes only through Set Active, so the Restore button
// always restores the version its label names.
#include <string>

#include "commands/active_version.h"
#include "commands/restore_model.h"
#include "commands/restore_questions.h"
#include "commands/worker_claim.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "engine/archive/archiver.h"
#include "engine/versions/version_restore.h"

namespace ostrel {
void CRestoreModel::RestoreBackup(int row, bool run) {
  m_strSelName = RowName(row);
  m_strSelPath = m_strBackupPath + m_strSelName;
  const VersionToRestore version{m_strFormat, m_strArchiver, m_strBackupPath,
                                 m_strSelName, m_strProjectPath};
  const bool known = !CheckVersion(version).empty();

  ActiveVersion checked;
  checked.m_strRestoreSource = m_strSelPath;
  checked.m_strRestoreTarget = m_strProjectPath;
  checked.m_strRestoreCommand =
      ExtractCommand(m_strSelName, m_strBackupPath, m_strProjectPath,
                     m_strArchiver, m_strFormat)
          .text;
  {
    std::lock_guard lock(m_mutex);
    m_version = checked;
  }

  if (!run) {
    // A format this program does not know gets no folder made for it.
    if (known) MakeProjectFolder(m_strProjectPath);
    return;
  }
  // The restore checks again and makes the folder itself; it empties the
  // project folder only once the version is known to be restorable.
  RestorePhases phases;
  phases.cleanup = m_bCleanup;
  phases.restoring = StopSetup();
  phases.restoring.event = "Restoring";
  // An archive is unpacked aside and then copied in file by file, so every
  // format has files to show.
  phases.restoring.showFile = true;
  RestoreVersion(version, phases, m_progress);
}

void CRestoreModel::RestoreSelected() {
  CWorkerClaim claim(m_bWorking);
  if (!claim.Claimed()) return;
  try {
    WriteCleanupKey();
    const int row = SelectedRow();
    const bool cleanup = m_bCleanup;
    if (Ask(cleanup ? kCleanupRestoreQuestion : kDialogReplaceQuestion,
            kRestoreQuestionCaption)) {
      RestoreBackup(row, true);
      m_main.ui.MessageBox(m_pDialog, "Restore operation is complete.",
                           "Restore...", MessageIcon::Warning,
                           MessageButtons::Ok);
    }
  } catch (CExcp& e) {
    m_progress.CloseProgress();
    ShowError(m_main.ui, m_pDialog, e, "");
  }
  // A hot sequence goes on to its next project whatever became of this one.
  if (m_bHot) RequestClose();
}

void CRestoreModel::SetActive() {
  // The main window's active version is chosen outside a hot sequence only.
  if (m_bHot) return;
  // Set Active shares the selection's members with the workers.
  CWorkerClaim claim(m_bWorking);
  if (!claim.Claimed()) return;
  try {
    WriteCleanupKey();
    RestoreBackup(SelectedRow(), false);
    std::string command;
    {
      std::lock_guard lock(m_mutex);
      command = m_version.m_strRestoreCommand;
    }
    SetActiveVersion(m_main.active, m_strSelName, m_bCleanup, command);
  } catch (CExcp& e) {
    ShowError(m_main.ui, m_pDialog, e, "");
    return;
  }
  RequestClose();
}

}  // namespace ostrel
