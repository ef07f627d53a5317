/*
 * Creates the folder if it is absent, and returns it only when lstat shows it private to us.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/private_folder.h"

namespace ostrel::platform {

std::string PrivateFolder(const std::string& folder) {
  mkdir(folder.c_str(), 0700);  // an existing one is judged below
  struct stat info;
  // lstat is used, so a link standing at the name is refused rather than followed.
  if (lstat(folder.c_str(), &info) != 0) return {};
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & 077) != 0)
    return {};
  return folder;
}

}  // namespace ostrel::platform
