// The check behind the runtime folder's fallback in /tmp, where anyone may
// have made the name first.
#pragma once

#include <string>

namespace ostrel::platform {

// Makes `folder` (mode 0700) when it is missing, and returns it when it is a
// real folder (not a link) owned by us that no one else may enter. Empty
// otherwise: a folder someone else made or opened up is never used.
std::string PrivateFolder(const std::string& folder);

}  // namespace ostrel::platform
