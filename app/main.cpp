// The program: start-up with the terminal face. A command-line run backs up
// the named project with its progress and messages on stderr; the window is
// a placeholder until it is built.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ostrel_app.h"
#include "engine/command_line_backup.h"
#include "platform/interrupt.h"
#include "ui/console/console_ui.h"

namespace {

constexpr int kExitUnavailable = 69;  // EX_UNAVAILABLE

// Ctrl-C (or SIGTERM) stops the backup as the Stop button would: the copy
// ends, its version folder goes and nothing is recorded. A second one ends
// the process at once.
int RunCommandLine(ostrel::ConsoleUi& ui, const std::string& reference,
                   const std::string& iniPath) {
  const std::unique_ptr<ostrel::platform::InterruptWatch> watch =
      ostrel::platform::WatchInterrupts([&ui] { ui.RequestStop(); });
  ostrel::CCommandLineBackup driver(ui, ui);
  return driver.Run(reference, iniPath);
}

int RunWindow(const std::string&, ostrel::ShowRequestRelay&) {
  std::fprintf(stderr,
               "ostrel: the window is not available in this build yet.\n");
  return kExitUnavailable;
}

}  // namespace

int main(int argc, char** argv) {
  ostrel::ConsoleUi ui;
  ostrel::COstrelApp app(
      ui, {[&ui](const std::string& reference, const std::string& iniPath) {
             return RunCommandLine(ui, reference, iniPath);
           },
           RunWindow});
  return app.Run(std::vector<std::string>(argv + 1, argv + argc));
}
