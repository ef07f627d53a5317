/*
 * Tells the kind of the entry at a path with lstat, so a link is reported as Link, never as its
 * target.
 */
#include <sys/stat.h>

#include "platform/entry_kind.h"

namespace ostrel::platform {

std::optional<EntryKind> EntryKindAt(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  return EntryKind::Other;
}

}  // namespace ostrel::platform
