// The state is replaced under the lock and the observer is told after it is
// released, so the observer may read the state back at once.
#include "commands/active_project_state.h"

namespace ostrel {

void CActiveProjectState::SetObserver(ActiveProjectObserver* observer) {
  std::lock_guard lock(m_mutex);
  m_pObserver = observer;
}

// Returns a copy taken under the lock, so the caller holds no reference into the guarded state.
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

void CActiveProjectState::SetFormat(const std::string& backupPath,
                                    const std::string& format,
                                    const std::string& archiver) {
  // Nothing the window shows: no observer is told.
  std::lock_guard lock(m_mutex);
  // Applies only while that same backup path is active; an empty path means no project is active,
  // so a late update meant for a deactivated or replaced project is dropped.
  if (m_project.m_strBackupPath.empty() ||
      m_project.m_strBackupPath != backupPath)
    return;
  m_project.m_strFormatName = format;
  m_project.m_strArchiverPath = archiver;
}

void CActiveProjectState::Deactivate() {
  {
    std::lock_guard lock(m_mutex);
    // Resets the project, the version and the button text together, so a reader never sees a
    // half-cleared state.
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

// Tells no observer, unlike SetProject.
void CActiveProjectState::SetVersion(const ActiveVersion& version) {
  std::lock_guard lock(m_mutex);
  m_version = version;
}

// Built from a copy of the backup path; with no project active that path is empty.
CProjectSettings CActiveProjectState::Settings() const {
  return CProjectSettings(Project().m_strBackupPath);
}

CExclusionSettings CActiveProjectState::Exclusions() const {
  return CExclusionSettings(Project().m_strBackupPath);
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
    // std::mutex is not recursive: the observer is copied here and called after the lock is
    // released, so its call back into Project() cannot deadlock.
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnActiveProjectChanged();
}

}  // namespace ostrel
