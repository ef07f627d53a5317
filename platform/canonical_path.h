// One spelling per folder, for deciding whether two paths name the same
// folder or one lies inside the other.
#pragma once

#include <string>

namespace ostrel::platform {

// The absolute form of `path` (relative to the working folder) with every
// link resolved in the part that exists; the rest, which does not exist
// yet, is appended lexically. No trailing "/" except for the root.
std::string CanonicalPath(const std::string& path);

}  // namespace ostrel::platform
