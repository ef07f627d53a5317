// Where a project's two settings files lie: directly in its backup folder.
#pragma once

#include <string>

#include "projects/settings_keys.h"

namespace ostrel {

// `name` inside `folder`; a folder given without its final "/" gets one, so
// the file never lands beside the folder under a joined name.
inline std::string FileInFolder(const std::string& folder, const char* name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

inline std::string SettingsFilePath(const std::string& backupFolder) {
  return FileInFolder(backupFolder, kSettingsFileName);
}

inline std::string ExclusionsFilePath(const std::string& backupFolder) {
  return FileInFolder(backupFolder, kExclusionsFileName);
}

}  // namespace ostrel
