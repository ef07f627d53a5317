// What a file's type and permission bits say, for the commands that must
// refuse a file before they touch it. Both follow links, as a person naming
// the path would expect.
#pragma once

#include <string>

namespace ostrel::platform {

// True for a regular file (not a folder, fifo or device).
bool IsRegularFile(const std::string& path);

// True when the path exists and none of its write permission bits is set:
// the read-only attribute as SetAttributes(ReadOnlyArchive) leaves it.
// Decided by the bits alone, so it holds for every user, root included.
bool IsReadOnlyFile(const std::string& path);

}  // namespace ostrel::platform
