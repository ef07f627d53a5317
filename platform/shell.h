// Handing a folder or document to the desktop (xdg-open), detached: the call
// returns at once and the desktop's program outlives us if it likes.
#pragma once

#include <string>

namespace ostrel::platform {

// False when xdg-open could not be started.
bool OpenWithDesktop(const std::string& path);

}  // namespace ostrel::platform
