// The state is replaced under the lock and the observer is told after it is
// released, so the observer may read the state back at once.
#include "commands/active_project_state.h"

namespace ostrel {

void CActiveProjectState::SetObserver(ActiveProjectObserver* observer) {
  std::lock_guard lock(m_mutex);
  m_pObserver = observer;
}

ActiveProject CActiveProjectState::Project() const {
  std::lock_guard lock(m_mutex);
  return m_project;
}

void CActiveProjectState::SetProject(const ActiveProject& project) {
  {
    std::lock_guard lock(m_mutex);
    m_project = project;
  }
  NotifyChanged();
}

void CActiveProjectState::Deactivate() {
  {
    std::lock_guard lock(m_mutex);
    m_project = ActiveProject{};
    m_version = ActiveVersion{};
    m_strRestoreButtonText = "Restore";
  }
  m_restoreMode = RestoreMode::NoVersion;
  NotifyChanged();
}

ActiveVersion CActiveProjectState::Version() const {
  std::lock_guard lock(m_mutex);
  return m_version;
}

void CActiveProjectState::SetVersion(const ActiveVersion& version) {
  std::lock_guard lock(m_mutex);
  m_version = version;
}

std::string CActiveProjectState::RestoreButtonText() const {
  std::lock_guard lock(m_mutex);
  return m_strRestoreButtonText;
}

void CActiveProjectState::SetRestoreButtonText(const std::string& text) {
  {
    std::lock_guard lock(m_mutex);
    m_strRestoreButtonText = text;
  }
  NotifyChanged();
}

void CActiveProjectState::NotifyChanged() const {
  ActiveProjectObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnActiveProjectChanged();
}

}  // namespace ostrel
