// The rows, the selection mark and the observer are guarded by the model's
// mutex, since the workers read them while the dialog's thread may refresh
// or click; the observer is called after the mutex is released, so it may
// read the model back at once.
#include "commands/restore_model.h"

#include <cstdint>

#include "core/excp.h"
#include "core/show_error.h"
#include "engine/versions/version_restore.h"
#include "projects/project_number.h"
#include "projects/project_settings.h"
#include "projects/settings_keys.h"

namespace ostrel {

CRestoreModel::CRestoreModel(const RestoreDialogHost& main, Progress& progress,
                             bool hot, WindowRef dialog)
    : m_strBackupPath(main.active.Project().m_strBackupPath),
      m_strProjectPath(main.active.Project().m_strProjectPath),
      m_strTitle(main.active.Project().m_strTitle),
      m_strFormat(main.active.Project().m_strFormatName),
      m_strArchiver(main.active.Project().m_strArchiverPath),
      m_bHot(hot),
      m_main(main),
      m_progress(progress),
      m_pDialog(dialog) {}

void CRestoreModel::SetObserver(RestoreDialogObserver* observer) {
  std::lock_guard lock(m_mutex);
  m_pObserver = observer;
}

void CRestoreModel::Initialise() {
  m_bCleanup = m_main.active.Settings().Load().Cleanup();
  FillBackupList();
}

void CRestoreModel::FillBackupList() {
  // One reading of the file, so the count and the names agree.
  const CSettingsSnapshot settings = m_main.active.Settings().Load();
  const int count = settings.VersionCount();
  std::vector<BackupRow> rows;
  // 64 bits, so a count of INT_MAX still ends the loop.
  for (std::int64_t slot = 1; slot <= count; ++slot) {
    BackupRow row;
    row.number = FormatProjectNumber(static_cast<int>(slot), count);
    row.name = settings.SlotName(static_cast<int>(slot));
    // A gap in the index has no section to read a time from.
    if (!row.name.empty()) row.time = settings.VersionTime(row.name);
    rows.push_back(std::move(row));
  }
  {
    std::lock_guard lock(m_mutex);
    m_nBackups = count;
    m_rows = std::move(rows);
    m_nSelectionMark = -1;
  }
  NotifyListChanged();
}

std::vector<BackupRow> CRestoreModel::Rows() const {
  std::lock_guard lock(m_mutex);
  return m_rows;
}

int CRestoreModel::SelectionMark() const {
  std::lock_guard lock(m_mutex);
  return m_nSelectionMark;
}

void CRestoreModel::SetSelectionMark(int row) {
  std::lock_guard lock(m_mutex);
  // A row that is not in the list selects nothing, as a click beside the
  // rows does.
  const bool listed = row >= 0 && row < static_cast<int>(m_rows.size());
  m_nSelectionMark = listed ? row : -1;
}

bool CRestoreModel::Cleanup() const { return m_bCleanup; }

void CRestoreModel::SetCleanup(bool cleanup) { m_bCleanup = cleanup; }

bool CRestoreModel::Working() const { return m_bWorking; }

void CRestoreModel::ExploreBackup() {
  try {
    const std::string path =
        CheckVersion({m_strFormat, m_strArchiver, m_strBackupPath,
                      RowName(SelectedRow()), m_strProjectPath});
    // A format this program does not know has nothing to show.
    if (path.empty()) return;
    const ShellVerb verb =
        m_strFormat == kFormatFolders ? ShellVerb::Explore : ShellVerb::Open;
    m_main.ui.OpenWithShell(path, verb);
  } catch (CExcp& e) {
    ShowError(m_main.ui, m_pDialog, e, "");
  }
}

std::string CRestoreModel::RowName(int row) const {
  std::lock_guard lock(m_mutex);
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return "";
  return m_rows[static_cast<std::size_t>(row)].name;
}

int CRestoreModel::SelectedRow() const {
  const int row = SelectionMark();
  if (row < 0) throw CExcp(Error::NoBackupSelected);
  return row;
}

ProgressSetup CRestoreModel::StopSetup() const {
  ProgressSetup setup;
  setup.stopAllowed = true;
  if (!m_bHot) return setup;
  // In a hot sequence the title tells which project this dialog is about,
  // and Stop also ends the sequence after this project.
  setup.detail = m_strTitle;
  setup.stopButton = "Stop Hot";
  std::atomic<HotMode>* hotMode = &m_main.hotMode;
  setup.onStop = [hotMode] { *hotMode = HotMode::None; };
  return setup;
}

void CRestoreModel::WriteCleanupKey() const {
  // Not acted on yet: the box is only preset from it next time.
  (void)m_main.active.Settings().WriteCleanup(m_bCleanup);
}

bool CRestoreModel::Ask(const std::string& text,
                        const std::string& caption) const {
  return m_main.ui.AskBeforeDeleting(m_pDialog, text, caption,
                                     MessageIcon::Warning);
}

void CRestoreModel::RequestClose() const {
  RestoreDialogObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnCloseRequested();
}

void CRestoreModel::NotifyListChanged() const {
  RestoreDialogObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnBackupListChanged();
}

}  // namespace ostrel
