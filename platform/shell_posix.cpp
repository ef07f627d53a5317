#include <system_error>
#include <thread>

#include "platform/shell.h"
#include "platform/spawn.h"

namespace ostrel::platform {

bool OpenWithDesktop(const std::string& path) {
  const std::string program = ResolveProgram("xdg-open");
  if (program.empty() || path.empty()) return false;
  // A relative name that starts with "-" would read as an option.
  const std::string argument = path.front() == '-' ? "./" + path : path;
  SpawnOptions options;
  options.discardOutput = true;
  options.newSession = true;
  pid_t pid = 0;
  if (SpawnChild(program, {"xdg-open", argument}, options, pid)) return false;
  // xdg-open ends once it has handed the path on; a detached thread reaps
  // it so no zombie stays, and the caller never waits.
  try {
    std::thread([pid] { WaitForChild(pid); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until we end.
  }
  return true;
}

}  // namespace ostrel::platform
