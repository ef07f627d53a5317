// The program: start-up with the terminal face. The two mode handlers are
// placeholders until the command-line driver and the window are built.
#include <cstdio>
#include <string>
#include <vector>

#include "app/ostrel_app.h"
#include "ui/console/console_ui.h"

namespace {

constexpr int kExitUnavailable = 69;  // EX_UNAVAILABLE

int RunCommandLine(const std::string& reference, const std::string&) {
  std::fprintf(stderr,
               "ostrel: command-line backups are not available in this build "
               "yet (project reference \"%s\").\n",
               reference.c_str());
  return kExitUnavailable;
}

int RunWindow(const std::string&, ostrel::ShowRequestRelay&) {
  std::fprintf(stderr,
               "ostrel: the window is not available in this build yet.\n");
  return kExitUnavailable;
}

}  // namespace

int main(int argc, char** argv) {
  ostrel::ConsoleUi ui;
  ostrel::COstrelApp app(ui, {RunCommandLine, RunWindow});
  return app.Run(std::vector<std::string>(argv + 1, argv + argc));
}
