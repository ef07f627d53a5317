#include "app/terminal_run.h"

#include <cstdio>
#include <memory>

#include "app/information_options.h"
#include "app/ostrel_app.h"
#include "commands/command_line_backup.h"
#include "commands/replaced_version_deletion.h"
#include "platform/interrupt.h"
#include "ui/console/console_ui.h"

namespace ostrel {
namespace {

// Ctrl-C (or SIGTERM) stops the backup as the Stop button would: the copy
// ends, its version folder goes and nothing is recorded. A second one ends
// the process at once.
int RunCommandLineOnTerminal(ConsoleUi& ui, const std::string& reference,
                             const std::string& iniPath) {
  const std::unique_ptr<platform::InterruptWatch> watch =
      platform::WatchInterrupts([&ui] { ui.RequestStop(); });
  CCommandLineBackup driver(ui, ui);
  driver.SetDeleteReplacedApart();
  return driver.Run(reference, iniPath);
}

}  // namespace

std::optional<int> RunBeforeStartUp(const std::vector<std::string>& arguments) {
  // Started by a backup of ours to delete the version it replaced.
  if (const std::optional<int> status = RunReplacedVersionDeletion())
    return status;
  if (const std::optional<std::string> answer = InformationAnswer(arguments))
    return PrintInformationAnswer(*answer);
  return std::nullopt;
}

std::string NoDisplayText() {
  return "ostrel: the window needs a display (DISPLAY or WAYLAND_DISPLAY).\n"
         "To back up a project from here, name it: ostrel '#1' or ostrel "
         "/path/to/project\n";
}

int RunOnTerminal(const std::vector<std::string>& arguments,
                  const std::string& windowUnavailable) {
  ConsoleUi ui;
  COstrelApp app(
      ui, {[&ui](const std::string& reference, const std::string& iniPath) {
             return RunCommandLineOnTerminal(ui, reference, iniPath);
           },
           [&windowUnavailable](const std::string&, ShowRequestRelay&) {
             std::fputs(windowUnavailable.c_str(), stderr);
             return kExitWindowUnavailable;
           }});
  return app.Run(arguments);
}

}  // namespace ostrel
