#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/shell.h"
#include "platform/spawn.h"

namespace ostrel::platform {
namespace {

// How long xdg-open gets to say it failed. It hands a path on within a
// fraction of this; a desktop's program that it runs in its place (and
// waits for) is taken as opened once this has passed.
constexpr std::chrono::milliseconds kVerdictWait{1000};
constexpr std::chrono::milliseconds kVerdictPoll{10};

// The exit status once xdg-open ended within the wait, or none.
std::optional<int> StatusWithinWait(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + kVerdictWait;
  for (;;) {
    if (std::optional<int> status = ChildStatusIfEnded(pid)) return status;
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kVerdictPoll);
  }
}

}  // namespace

DesktopOpen OpenWithDesktop(const std::string& path) {
  const std::string program = ResolveProgram("xdg-open");
  if (program.empty() || path.empty()) return DesktopOpen::NoOpener;
  // A relative name that starts with "-" would read as an option.
  const std::string argument = path.front() == '-' ? "./" + path : path;
  SpawnOptions options;
  options.discardOutput = true;
  options.newSession = true;
  pid_t pid = 0;
  if (SpawnChild(program, {"xdg-open", argument}, options, pid))
    return DesktopOpen::NoOpener;
  // -1: it ended but could not be waited for, so nothing says it failed.
  if (const std::optional<int> status = StatusWithinWait(pid))
    return *status == 0 || *status == -1 ? DesktopOpen::Handed
                                         : DesktopOpen::Refused;
  // Still running: a detached thread reaps it so no zombie stays, and the
  // caller waits no longer.
  try {
    std::thread([pid] { WaitForChild(pid); }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until we end.
  }
  return DesktopOpen::Handed;
}

}  // namespace ostrel::platform
