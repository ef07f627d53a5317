// The active project is replaced under the lock and observers are told
// after it is released, so an observer may read the model back at once.
#include "commands/main_model.h"

#include <utility>

namespace ostrel {

CMainModel::CMainModel(std::string iniPath, Ui& ui, Progress& progress,
                       WindowRef owner)
    : m_ui(ui),
      m_progress(progress),
      m_pOwner(owner),
      m_strIniPath(std::move(iniPath)),
      m_pRegistry(std::make_unique<CProfileFile>()),
      m_pSettings(std::make_unique<CProfileFile>()),
      m_pExclusions(std::make_unique<CProfileFile>()) {
  m_pRegistry->Create(m_strIniPath, /*hidden=*/true, /*recreate=*/false);
}

void CMainModel::SetObserver(MainModelObserver* observer) {
  std::lock_guard lock(m_mutex);
  m_pObserver = observer;
}

ActiveProject CMainModel::Active() const {
  std::lock_guard lock(m_mutex);
  return m_active;
}

void CMainModel::SetActive(const ActiveProject& project) {
  {
    std::lock_guard lock(m_mutex);
    m_active = project;
  }
  NotifyActiveChanged();
}

void CMainModel::Deactivate() {
  {
    std::lock_guard lock(m_mutex);
    m_active = ActiveProject{};
    m_restore = ActiveVersion{};
    m_strRestoreButtonText = "Restore";
  }
  m_nRestoreMode = -1;
  NotifyActiveChanged();
}

ActiveVersion CMainModel::RestoreState() const {
  std::lock_guard lock(m_mutex);
  return m_restore;
}

void CMainModel::SetRestoreState(const ActiveVersion& version) {
  std::lock_guard lock(m_mutex);
  m_restore = version;
}

std::string CMainModel::RestoreButtonText() const {
  std::lock_guard lock(m_mutex);
  return m_strRestoreButtonText;
}

void CMainModel::SetRestoreButtonText(const std::string& text) {
  {
    std::lock_guard lock(m_mutex);
    m_strRestoreButtonText = text;
  }
  NotifyActiveChanged();
}

void CMainModel::RequestClose(bool asCloseBox) {
  MainModelObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnCloseRequested(asCloseBox);
}

void CMainModel::NotifyActiveChanged() const {
  MainModelObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnActiveProjectChanged();
}

}  // namespace ostrel
