// The terminal face of a run: start-up with the console Ui, a command-line
// backup that prints its progress and messages on stderr, and no window.
// Both programs use it: the command program when there is no display (or
// no window program), the window program when its display cannot be opened.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// Exit status of a window start that cannot show a window (EX_UNAVAILABLE).
inline constexpr int kExitWindowUnavailable = 69;

// What a window start without a display is told.
std::string NoDisplayText();

// What either program answers before it looks at the display or the locks:
// the deletion of a replaced version it was started for, then --help and
// --version. The exit status, or none when the run is a backup or the
// window.
std::optional<int> RunBeforeStartUp(const std::vector<std::string>& arguments);

// Runs start-up and the run the arguments ask for; returns the exit status.
// A window start prints `windowUnavailable` on stderr and exits 69.
int RunOnTerminal(const std::vector<std::string>& arguments,
                  const std::string& windowUnavailable);

}  // namespace ostrel
