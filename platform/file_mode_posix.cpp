/*
 * Asks stat for both answers, so a link is judged by its target and a missing path gives false.
 */
#include <sys/stat.h>

#include "platform/file_mode.h"

namespace ostrel::platform {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 &&
         (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace ostrel::platform
