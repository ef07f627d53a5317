// What can be compared of an entry without reading it: its kind, its size
// and when it was last modified. A link is looked at itself, never what it
// points to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace ostrel::platform {

struct EntryStamp {
  EntryKind kind = EntryKind::Other;
  std::uint64_t size = 0;          // bytes; a link's is its target text's
  std::int64_t modifiedNanos = 0;  // since the epoch

  bool operator==(const EntryStamp&) const = default;
};

// None when nothing is at `path` or it cannot be looked at.
std::optional<EntryStamp> StampOf(const std::string& path);

}  // namespace ostrel::platform
