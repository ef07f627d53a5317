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

bool OwnedByUsOrRoot(uid_t owner) { return owner == geteuid() || owner == 0; }

// A folder others may write can still not swap an entry of ours when its
// sticky bit is set (as on /tmp): only an entry's owner may rename or
// delete it there. `below` is the owner of the entry in it on our way.
bool OthersMayChange(const struct stat& info, uid_t below) {
  if (!OwnedByUsOrRoot(info.st_uid)) return true;
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
  return !(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0 &&
           OwnedByUsOrRoot(below));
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
  uid_t below = geteuid();  // the program itself has nothing below it
  for (;;) {
    struct stat info;
    const bool found = lstat(entry.c_str(), &info) == 0;
    const bool isLink = found && S_ISLNK(info.st_mode);
    const uid_t owner = found ? info.st_uid : geteuid();
    if (!isLink && stat(entry.c_str(), &info) == 0 &&
        OthersMayChange(info, below))
      return entry;
    if (entry == "/") return {};
    below = owner;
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
