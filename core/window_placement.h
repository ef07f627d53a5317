// Where the main window was and how it was laid out when it last closed:
// its place and size, whether it filled the screen, and its list's column
// widths. Kept in a file of its own beside the project list ("Window.ini"),
// never in the project list, whose layout is fixed.
//
// The file is a hint, not data: a missing, unreadable or garbled file reads
// as "nothing remembered" (each value on its own), and the caller decides
// what still fits the screens of today. Column widths are in dialog units,
// so a larger font next time widens them with the text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowPlacement {
  std::optional<WindowRect> rect;  // the unmaximised frame, in pixels
  bool maximized = false;
  std::vector<int> columnWidths;  // dialog units; empty when none remembered
};

// "Window.ini" in the folder of the project list `iniPath`.
std::string WindowPlacementPath(const std::string& iniPath);

WindowPlacement ReadWindowPlacement(const std::string& path);

// Replaces what the file remembers with `placement` in one write. False when
// the file could not be written (it is then as it was).
bool WriteWindowPlacement(const std::string& path,
                          const WindowPlacement& placement);

}  // namespace ostrel
