// The real start-up with the terminal face and two stand-in runs, so tests
// can watch instance control between processes:
//   command line: prints "backup <reference>" and "registry <path>", then
//                 runs until the file named by PROBE_RELEASE exists;
//   window:       prints "window" and "registry <path>", then runs until a
//                 second start asks it to show (it prints "shown") or the
//                 release file exists.
// Both give up after a while, so a failed test leaves no process behind.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ostrel_app.h"
#include "ui/console/console_ui.h"

namespace {

constexpr auto kLongest = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(10);

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool Released() {
  const char* path = std::getenv("PROBE_RELEASE");
  return path != nullptr && std::filesystem::exists(path);
}

int RunCommandLine(const std::string& reference, const std::string& iniPath) {
  Say("backup " + reference);
  Say("registry " + iniPath);
  const auto end = std::chrono::steady_clock::now() + kLongest;
  while (!Released() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(kPoll);
  }
  return 0;
}

int RunWindow(const std::string& iniPath, ostrel::ShowRequestRelay& relay) {
  std::mutex mutex;
  std::condition_variable shownChanged;
  bool shown = false;
  relay.SetHandler([&] {
    std::lock_guard lock(mutex);
    shown = true;
    shownChanged.notify_all();
  });
  Say("window");
  Say("registry " + iniPath);
  {
    std::unique_lock lock(mutex);
    const auto end = std::chrono::steady_clock::now() + kLongest;
    while (!shown && !Released() && std::chrono::steady_clock::now() < end) {
      shownChanged.wait_for(lock, kPoll);
    }
    if (shown) Say("shown");
  }
  relay.SetHandler({});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ostrel::ConsoleUi ui;
  ostrel::COstrelApp app(ui, {RunCommandLine, RunWindow});
  return app.Run(std::vector<std::string>(argv + 1, argv + argc));
}
