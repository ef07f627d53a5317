// The label names the version by the number in its name, which is all the
// button has room for.
#include "commands/active_version.h"

namespace ostrel {

std::string RestoreButtonLabel(const std::string& versionName, bool cleanup) {
  const std::size_t open = versionName.find('(');
  const std::size_t from = open == std::string::npos ? 0 : open;
  const std::size_t close = versionName.rfind(')');
  // A ")" only before the "(" closes nothing: the part is empty, as without
  // any ")".
  std::string part;
  if (close != std::string::npos && close >= from)
    part = versionName.substr(from, close - from + 1);
  return std::string("Restore ") + (cleanup ? "(C) " : "") + "Backup " + part;
}

void SetActiveVersion(CActiveProjectState& active,
                      const std::string& versionName, bool cleanup,
                      const std::string& command) {
  const ActiveProject project = active.Project();
  ActiveVersion version;
  version.m_strRestoreSource = project.m_strBackupPath + versionName;
  version.m_strRestoreTarget = project.m_strProjectPath;
  version.m_strRestoreCommand = command;
  active.SetVersion(version);
  active.m_restoreMode =
      cleanup ? RestoreMode::WithCleanup : RestoreMode::WithoutCleanup;
  // Last, since it tells the observer: the window then reads a complete
  // active version.
  active.SetRestoreButtonText(RestoreButtonLabel(versionName, cleanup));
}

}  // namespace ostrel
