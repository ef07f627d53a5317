// The program: start-up, then either the window or a command-line backup.
// With a display both show windows; without one a command-line run prints
// its progress and messages on stderr and the window cannot open.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/information_options.h"
#include "app/ostrel_app.h"
#include "app/window_modes.h"
#include "commands/command_line_backup.h"
#include "platform/interrupt.h"
#include "platform/system_info.h"
#include "ui/console/console_ui.h"
#include "ui/gui_session.h"
#include "ui/wx_ui.h"

namespace {

constexpr int kExitUnavailable = 69;  // EX_UNAVAILABLE

// Ctrl-C (or SIGTERM) stops the backup as the Stop button would: the copy
// ends, its version folder goes and nothing is recorded. A second one ends
// the process at once.
int RunCommandLineOnTerminal(ostrel::ConsoleUi& ui,
                             const std::string& reference,
                             const std::string& iniPath) {
  const std::unique_ptr<ostrel::platform::InterruptWatch> watch =
      ostrel::platform::WatchInterrupts([&ui] { ui.RequestStop(); });
  ostrel::CCommandLineBackup driver(ui, ui);
  return driver.Run(reference, iniPath);
}

int RunWithoutWindows(const std::vector<std::string>& arguments) {
  ostrel::ConsoleUi ui;
  ostrel::COstrelApp app(
      ui, {[&ui](const std::string& reference, const std::string& iniPath) {
             return RunCommandLineOnTerminal(ui, reference, iniPath);
           },
           [](const std::string&, ostrel::ShowRequestRelay&) {
             std::fprintf(stderr,
                          "ostrel: the window needs a display (DISPLAY or "
                          "WAYLAND_DISPLAY).\nTo back up a project from "
                          "here, name it: ostrel '#1' or ostrel "
                          "/path/to/project\n");
             return kExitUnavailable;
           }});
  return app.Run(arguments);
}

int RunWithWindows(ostrel::CGuiSession& gui,
                   const std::vector<std::string>& arguments) {
  ostrel::WxUi ui;
  ostrel::COstrelApp app(
      ui, {[&gui](const std::string& reference, const std::string& iniPath) {
             return ostrel::RunCommandLineWithWindow(gui, reference, iniPath);
           },
           [&gui](const std::string& iniPath, ostrel::ShowRequestRelay& relay) {
             return ostrel::RunMainWindow(gui, iniPath, relay);
           }});
  return app.Run(arguments);
}

// A full disk or a failing device must not pass for a printed answer.
int PrintAnswer(const std::string& answer) {
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
      std::fflush(stdout) != 0) {
    std::perror("ostrel: could not write the answer");
    return ostrel::kExitAnswerNotWritten;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Before anything looks at the display or the locks.
  if (const std::optional<std::string> answer =
          ostrel::InformationAnswer(arguments)) {
    return PrintAnswer(*answer);
  }
  ostrel::CGuiSession gui;
  if (ostrel::platform::HasDisplay() && gui.Start(argv[0])) {
    return RunWithWindows(gui, arguments);
  }
  return RunWithoutWindows(arguments);
}
