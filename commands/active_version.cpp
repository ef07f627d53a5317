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

void SetActiveVersion(CMainModel& model, const std::string& versionName,
                      bool cleanup, const std::string& command) {
  const ActiveProject active = model.Active();
  ActiveVersion version;
  version.m_strRestoreSource = active.m_strBackupPath + versionName;
  version.m_strRestoreTarget = active.m_strProjectPath;
  version.m_strRestoreCommand = command;
  model.SetRestoreState(version);
  model.m_nRestoreMode = cleanup ? 1 : 0;
  // Last, since it tells the observer: the window then reads a complete
  // active version.
  model.SetRestoreButtonText(RestoreButtonLabel(versionName, cleanup));
}

}  // namespace ostrel
