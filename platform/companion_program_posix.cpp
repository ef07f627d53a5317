/*
 * Finds a companion program only in places worked out from the running program's own path, and
 * hands this process over to it with execv. CompanionProgramPlaces gives the two candidates in
 * order, FindCompanionProgram takes the first runnable one, and ReplaceProcess runs it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/companion_program.h"
#include "platform/user_paths.h"

namespace ostrel::platform {
namespace {

// stat follows links, so a link to a runnable regular file counts.
bool IsRunnableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<std::string> CompanionProgramPlaces(
    const std::string& name, const std::string& installedFolder) {
  // /proc/self/exe has its links resolved: a link to the program in some
  // PATH folder still leads to the installation it belongs to.
  const std::filesystem::path own = ExecutablePath();
  // An unknown or relative own path gives no places, so nothing is found.
  if (own.empty() || !own.is_absolute()) return {};
  const std::filesystem::path folder = own.parent_path();
  // With the folder /opt/x/bin and "../libexec/ostrel", the second place becomes
  // /opt/x/libexec/ostrel/ followed by the name.
  return {(folder / name).lexically_normal().string(),
          (folder / installedFolder / name).lexically_normal().string()};
}

std::string FindCompanionProgram(const std::string& name,
                                 const std::string& installedFolder) {
  for (const std::string& place :
       CompanionProgramPlaces(name, installedFolder)) {
    if (IsRunnableFile(place)) return place;
  }
  return {};
}

std::string ReplaceProcess(const std::string& program,
                           const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // One slot more for the null that ends argv.
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // execv returns only when it failed, with errno set.
  return std::strerror(errno);
}

}  // namespace ostrel::platform
