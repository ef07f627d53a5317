// The command program, the one a person and a build system run. It links no
// GUI library: with a display it hands the whole run over to the window
// program; without one (or with OSTREL_NO_GUI=1) it runs the terminal face
// itself, so a command-line backup pays for no toolkit it never uses.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal_run.h"
#include "app/window_program.h"
#include "platform/system_info.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const std::optional<int> status = ostrel::RunBeforeStartUp(arguments))
    return *status;
  if (!ostrel::platform::HasDisplay()) {
    return ostrel::RunOnTerminal(arguments, ostrel::NoDisplayText());
  }
  // Returns only when the window program could not take over. A backup
  // then goes on here, as it does when the display cannot be opened; the
  // window has nothing to fall back on.
  const std::string failure =
      ostrel::StartWindowProgram(std::vector<std::string>(argv, argv + argc));
  if (!arguments.empty()) {
    std::fputs((failure + "ostrel: the backup runs on the terminal.\n").c_str(),
               stderr);
  }
  return ostrel::RunOnTerminal(arguments, failure);
}
