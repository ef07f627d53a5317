// The platform's one way of reading a folder's entries, shared by the
// listing by path and the listing of an open folder.
#pragma once

#include <system_error>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// Reads every entry of the open folder `folder` but "." and ".." into
// `entries` (emptied first), in the order the system lists them. Reads from
// the folder's start whatever its descriptor's offset.
std::error_code ReadEntries(int folder, std::vector<FolderEntry>& entries);

}  // namespace ostrel::platform
