// The platform's one way of reading a folder's entries, shared by the
// listing by path and the listing of an open folder.
#pragma once

#include <dirent.h>

#include <system_error>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// Reads every entry of `dir` but "." and ".." into `entries` (emptied
// first), in the order the system lists them.
std::error_code ReadEntries(DIR* dir, std::vector<FolderEntry>& entries);

}  // namespace ostrel::platform
