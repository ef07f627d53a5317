/*
 * Builds an EntryStamp from one lstat, so a link is stamped itself: its kind, size and
 * modification time.
 */
#include <sys/stat.h>

#include "platform/entry_stamp.h"

namespace ostrel::platform {
namespace {

EntryKind KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}

}  // namespace

std::optional<EntryStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  EntryStamp stamp;
  stamp.kind = KindOf(st.st_mode);
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds times 1'000'000'000 plus the nanoseconds: 2 s and 5 ns give 2000000005.
  stamp.modifiedNanos =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 +
      st.st_mtim.tv_nsec;
  return stamp;
}

}  // namespace ostrel::platform
