// Handing a folder or document to the desktop (xdg-open): the call waits a
// moment for xdg-open's verdict, then returns and lets the desktop's program
// outlive us if it likes.
#pragma once

#include <string>

namespace ostrel::platform {

enum class DesktopOpen {
  Handed,    // xdg-open took the path (or still works on it)
  NoOpener,  // no xdg-open on PATH, or it could not be started
  Refused,   // xdg-open ended with a failure: no program for it, no desktop
};

DesktopOpen OpenWithDesktop(const std::string& path);

}  // namespace ostrel::platform
