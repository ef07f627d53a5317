// What stands at a path, the link itself rather than what it points to.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace ostrel::platform {

// The kind of the entry at `path` (not following a link there); none when
// nothing is there or it cannot be looked at.
std::optional<EntryKind> EntryKindAt(const std::string& path);

}  // namespace ostrel::platform
