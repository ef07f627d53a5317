// The window program: the command program hands every run with a display
// over to it. It shows the main window, or a command-line backup's progress
// window and boxes; when its display cannot be opened after all, it runs
// the terminal face as the command program would. Started by hand it
// behaves the same.
#include <optional>
#include <string>
#include <vector>

#include "app/ostrel_app.h"
#include "app/terminal_run.h"
#include "app/window/window_modes.h"
#include "platform/system_info.h"
#include "ui/gui_session.h"
#include "ui/wx_ui.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const std::optional<int> status = ostrel::RunBeforeStartUp(arguments))
    return *status;
  ostrel::CGuiSession gui;
  if (ostrel::platform::HasDisplay() && gui.Start(argv[0])) {
    return RunWithWindows(gui, arguments);
  }
  return ostrel::RunOnTerminal(arguments, ostrel::NoDisplayText());
}
