// Whether a program is ours to run: ssh and sudo refuse a file that another
// user could rewrite or swap, and so do we. Every folder on the way counts,
// since whoever may write a folder may replace what lies in it.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/process.h"
#include "platform/spawn.h"

namespace ostrel::platform {
namespace {

bool OthersMayChange(const struct stat& info) {
  if (info.st_uid != geteuid() && info.st_uid != 0) return true;
  return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// `path` is absolute, as ResolveProgram and realpath give it.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// The first entry of `path` and its folders up to "/" that others could
// change. A link as the path itself is skipped: only its folder can swap
// it, and where it leads is checked on its own.
std::string FirstChangeableOnTheWay(const std::string& path) {
  std::string entry = path;
  for (;;) {
    struct stat info;
    const bool isLink =
        lstat(entry.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    if (!isLink && stat(entry.c_str(), &info) == 0 && OthersMayChange(info))
      return entry;
    if (entry == "/") return {};
    entry = ParentOf(entry);
  }
}

}  // namespace

std::string ChangeableByOthers(const std::string& program) {
  const std::string path = ResolveProgram(program);
  struct stat info;
  if (path.empty() || lstat(path.c_str(), &info) != 0) return {};
  if (std::string found = FirstChangeableOnTheWay(path); !found.empty())
    return found;
  const std::unique_ptr<char, decltype(&free)> real(
      realpath(path.c_str(), nullptr), &free);
  return real ? FirstChangeableOnTheWay(real.get()) : std::string();
}

}  // namespace ostrel::platform
