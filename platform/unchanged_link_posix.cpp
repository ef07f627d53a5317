// A file the project still holds unchanged costs a version one directory
// entry: the earlier version's file is linked, not copied. The link is
// checked after it is made, so a file swapped in the earlier version
// between the look and the link is never taken for the one looked at.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/open_folder.h"

namespace ostrel::platform {
namespace {

bool StatEntry(const COpenFolder& folder, const std::string& name,
               struct stat& info) {
  return fstatat(folder.Descriptor(), name.c_str(), &info,
                 AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(info.st_mode);
}

// What a copy would carry over, and so all a copy could tell apart.
bool SameAsCopied(const struct stat& source, const struct stat& earlier) {
  return source.st_size == earlier.st_size &&
         source.st_mtim.tv_sec == earlier.st_mtim.tv_sec &&
         source.st_mtim.tv_nsec == earlier.st_mtim.tv_nsec &&
         source.st_mode == earlier.st_mode && source.st_uid == earlier.st_uid &&
         source.st_gid == earlier.st_gid;
}

}  // namespace

bool LinkUnchangedFile(const COpenFolder& from, const COpenFolder& previous,
                       const COpenFolder& into, const std::string& name) {
  struct stat source;
  struct stat earlier;
  if (!StatEntry(from, name, source) || !StatEntry(previous, name, earlier) ||
      !SameAsCopied(source, earlier))
    return false;
  if (linkat(previous.Descriptor(), name.c_str(), into.Descriptor(),
             name.c_str(), 0) != 0)
    return false;
  struct stat linked;
  if (fstatat(into.Descriptor(), name.c_str(), &linked, AT_SYMLINK_NOFOLLOW) ==
          0 &&
      linked.st_ino == earlier.st_ino && linked.st_dev == earlier.st_dev &&
      SameAsCopied(source, linked))
    return true;
  unlinkat(into.Descriptor(), name.c_str(), 0);
  return false;
}

}  // namespace ostrel::platform
