// What start-up learns of the operating system.
#pragma once

#include <string>

namespace ostrel::platform {

// The kernel's name and release from uname ("Linux 6.1.0"), or empty when the
// system cannot be identified.
std::string OperatingSystemName();

// Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY is set and
// OSTREL_NO_GUI is not "1".
bool HasDisplay();

}  // namespace ostrel::platform
