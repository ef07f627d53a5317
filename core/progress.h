// What a long operation shows while it works, and how it learns of Stop.
//
// The protocol of every operation: fill a ProgressSetup, ShowProgress, work
// (SetFileLine, StepBar, poll StopRequested), CloseProgress. Close also runs on
// the error path, before the error is shown. One Progress serves many runs;
// each ShowProgress starts from the setup it is given.
//
// The window's progress dialog, the terminal's progress line and the tests'
// recorder implement it. Calls come from the worker thread. StopRequested is
// also polled by the copy engine's own worker threads, several at once,
// before every file: it must be thread-safe and cheap (an atomic flag).
// SetFileLine comes for every file copied, many thousands a second.
// SetLargeFile comes from the copy threads, once per large file, and may
// come while other files are named: while that copy runs, a view shows it
// (and how far it is) in place of the stream of names.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/file_amount.h"

namespace ostrel {

struct ProgressSetup {
  std::string event;   // large text: "Backing up", "Restoring", ...
  std::string detail;  // line above it: the project title, or empty
  std::string stopButton = "Stop";  // or "Stop Hot" in a hot sequence
  bool marquee = true;  // moving bar; false: stepped bar up to range
  int range = 0;
  bool stopAllowed = false;  // false shows a disabled "Please wait..."
  bool showFile = false;     // show the file line (compact layout)
  // Runs once when Stop is pressed, before the stop flag is raised; a hot
  // sequence uses it to start no further project.
  std::function<void()> onStop;
};

class Progress {
 public:
  virtual ~Progress() = default;

  // Shows the progress with this setup and returns once it is visible.
  virtual void ShowProgress(const ProgressSetup& setup) = 0;
  // The current file; a view may show only some of a fast stream of them.
  virtual void SetFileLine(const std::string& path) = 0;
  // A large file's copy began; `amount` grows until it ends. A view that
  // shows no file line may ignore it.
  virtual void SetLargeFile(std::shared_ptr<const CFileAmount> /*amount*/) {}
  // Advances a stepped bar by one finished item.
  virtual void StepBar() = 0;
  // Whether Stop was pressed since ShowProgress.
  virtual bool StopRequested() const = 0;
  // Hides the progress and resets the stop flag; harmless when not shown.
  virtual void CloseProgress() = 0;
};

}  // namespace ostrel
