// Deleting versions from the Restore dialog. Each deletion waits a little
// first, so the person can follow it and press Stop between two versions;
// what was deleted before a Stop stays deleted, and nothing else (index,
// counters, settings files, registry) changes.
#include <string>
#include <thread>

#include "commands/restore_model.h"
#include "commands/restore_questions.h"
#include "commands/worker_claim.h"
#include "core/excp.h"
#include "core/path_text.h"
#include "core/show_error.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/versions.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"
#include "projects/project_settings.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

constexpr char kRestoreThenDeleteQuestion[] =
    "You are about to restore your selected backup before deleting all "
    "backups";
constexpr char kDeleteAllQuestion[] =
    "You are about to delete this project's backup folder and settings.";
constexpr char kDeleteAllCaption[] = "Delete All";
constexpr char kNotEmptyQuestion[] =
    "Backup folder is not empty do you want to delete it!";
constexpr char kNotEmptyCaption[] = "Deleting - ";

void Pause(std::chrono::milliseconds pause) {
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
}

bool IsVersionFormat(const std::string& format) {
  return format == kFormatFolders || format == kFormat7Zip ||
         format == kFormatWinRar;
}

// Whether the project folder lies in the backup folder (or is it), also
// through links: deleting the backup folder would then take the project's
// own files along.
bool HoldsProject(const std::string& backupFolder,
                  const std::string& projectFolder) {
  return IsSameOrInside(platform::CanonicalPath(projectFolder),
                        platform::CanonicalPath(backupFolder));
}

// The backup folder goes when it is empty, or when the person agrees. Never
// when it holds the project folder (a project kept inside its own backup
// folder): the project's own files would go with it, so it stays.
void DeleteBackupFolder(Ui& ui, WindowRef owner,
                        const std::string& backupFolder,
                        const std::string& projectFolder,
                        const std::string& title) {
  if (HoldsProject(backupFolder, projectFolder)) return;
  // Without the "/", a backup folder that is a link goes as the link.
  const std::string folder(WithoutTrailingSlash(backupFolder));
  // Gone already: there is nothing to ask about.
  if (!platform::IsDirectory(folder)) return;
  if (platform::IsDirectoryEmpty(folder)) {
    (void)platform::RemoveFolder(folder);
    return;
  }
  if (ui.AskBeforeDeleting(owner, kNotEmptyQuestion, kNotEmptyCaption + title,
                           MessageIcon::Warning))
    (void)DeleteTree(folder);
}

}  // namespace

int CRestoreModel::RestoreThenDeleteAll(const DeletionPauses& pauses) {
  try {
    const int row = SelectedRow();
    if (!Ask(kRestoreThenDeleteQuestion, kRestoreQuestionCaption)) return 0;
    RestoreBackup(row, true);

    ProgressSetup deleting = StopSetup();
    deleting.event = "Deleting";
    deleting.marquee = false;
    deleting.range = static_cast<int>(Rows().size());
    m_progress.ShowProgress(deleting);
    Pause(pauses.afterShow);
    if (!DeleteAllBackups(pauses)) {
      m_progress.CloseProgress();
      return 0;
    }
    m_progress.CloseProgress();

    const bool emptied = m_main.active.Settings().ResetVersionListAndLimit();
    // The versions are gone whatever the file says now, and with them the
    // active version, which was one of them.
    m_main.active.SetVersion({});
    m_main.active.m_restoreMode = RestoreMode::NoVersion;
    m_main.active.SetRestoreButtonText("Restore");
    FillBackupList();
    // An index that still names them must not pass for done.
    if (!emptied) throw CExcp(Error::SettingsNotWritten);
    return 1;
  } catch (CExcp& e) {
    m_progress.CloseProgress();
    ShowError(m_main.ui, m_pDialog, e, "");
    return 0;
  }
}

bool CRestoreModel::DeleteAllBackups(const DeletionPauses& pauses) {
  if (m_progress.StopRequested()) return false;
  const std::vector<BackupRow> rows = Rows();
  const bool deletes = IsVersionFormat(m_strFormat);
  for (const BackupRow& row : rows) {
    Pause(pauses.beforeEach);
    if (m_progress.StopRequested()) return false;
    // A name from the file may have been edited into "..", "" or a path:
    // it must never stand for the backup folder itself or lead out of it.
    if (deletes && IsSingleComponent(row.name))
      (void)RemoveVersion(m_strBackupPath, row.name, m_strFormat);
    m_progress.StepBar();
  }
  return true;
}

int CRestoreModel::DeleteAll(const DeletionPauses& pauses) {
  if (!Ask(kDeleteAllQuestion, kDeleteAllCaption)) return 0;
  ProgressSetup deleting = StopSetup();
  deleting.event = "Deleting";
  deleting.marquee = false;
  deleting.range = static_cast<int>(Rows().size()) + 1;
  m_progress.ShowProgress(deleting);
  Pause(pauses.afterShow);
  if (!DeleteAllBackups(pauses)) return 0;

  (void)platform::DeleteFile(m_main.active.Settings().GetPath());
  (void)platform::DeleteFile(m_main.active.Exclusions().GetPath());
  DeleteBackupFolder(m_main.ui, m_pDialog, m_strBackupPath, m_strProjectPath,
                     m_strTitle);
  m_progress.StepBar();

  // The next activation offers to make the backup folder again.
  const bool marked =
      m_main.registry.WriteString(m_strTitle, kProjectDeleteKey, "1");
  m_progress.CloseProgress();
  // Also forgets the active version and gives the button back "Restore".
  m_main.active.Deactivate();
  // The versions are gone either way; a list that could not note it is
  // told, not passed over.
  if (!marked) {
    CExcp notMarked(Error::SettingsNotWritten);
    ShowError(m_main.ui, m_pDialog, notMarked, "");
  }
  return 1;
}

void CRestoreModel::RunRestoreThenDelete(const DeletionPauses& pauses) {
  CWorkerClaim claim(m_bWorking);
  if (!claim.Claimed()) return;
  if (RestoreThenDeleteAll(pauses) != 1) return;
  m_progress.CloseProgress();
  RequestClose();
}

void CRestoreModel::RunDeleteAll(const DeletionPauses& pauses) {
  CWorkerClaim claim(m_bWorking);
  if (!claim.Claimed()) return;
  const int result = DeleteAll(pauses);
  m_progress.CloseProgress();
  // A hot sequence goes on to its next project whatever became of this one.
  if (result == 1 || m_bHot) RequestClose();
}

}  // namespace ostrel
