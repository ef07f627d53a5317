// Ctrl-C and termination during a command-line run: the first SIGINT or
// SIGTERM asks the run to stop (the callback runs on a thread of the watch,
// never inside the signal handler); from then on both signals have their
// default action again, so a second one ends the process at once.
//
// One watch at a time in a process. Ending the watch puts back the handlers
// that were there before it.
#pragma once

#include <functional>
#include <memory>

namespace ostrel::platform {

class InterruptWatch {
 public:
  virtual ~InterruptWatch() = default;
};

// Starts watching; `onFirst` runs at most once, on the watch's own thread.
// Null when the watch cannot be set up (no pipe, no thread): the signals
// then keep whatever action they had.
std::unique_ptr<InterruptWatch> WatchInterrupts(std::function<void()> onFirst);

}  // namespace ostrel::platform
