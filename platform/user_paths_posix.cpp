#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/user_paths.h"

namespace ostrel::platform {
namespace {

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The base-directory rules: a relative XDG_CONFIG_HOME is ignored.
std::string ConfigBase() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (IsAbsolute(configHome)) return configHome;
  const std::string home = HomeFolder();
  return home.empty() ? home : home + "/.config";
}

// mkdir -p with 0700 for each folder it makes, as the base-directory rules
// ask; existing folders keep their modes.
void MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1))
    mkdir(folder.substr(0, slash).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
}

}  // namespace

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found || !IsAbsolute(found->pw_dir))
    return {};
  return found->pw_dir;
}

std::string UserConfigFolder() {
  std::string base = ConfigBase();
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  const std::string folder = (base == "/" ? "" : base) + "/ostrel";
  // Made when missing; if that fails the path is still the answer, and
  // reading finds no registry there while writing reports the failure.
  MakeFolders(folder);
  return folder;
}

std::string ExecutablePath() {
  std::string path(256, '\0');
  while (true) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (std::size_t(length) < path.size()) {
      path.resize(std::size_t(length));
      return path;
    }
    path.assign(path.size() * 2, '\0');
  }
}

}  // namespace ostrel::platform
