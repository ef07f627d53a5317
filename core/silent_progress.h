// A Progress that shows nothing and is never stopped: for work whose caller
// shows a progress of its own, and for runs that nobody watches.
#pragma once

#include <string>

#include "core/progress.h"

namespace ostrel {

class CSilentProgress : public Progress {
 public:
  void ShowProgress(const ProgressSetup&) override {}
  void SetFileLine(const std::string&) override {}
  void StepBar() override {}
  bool StopRequested() const override { return false; }
  void CloseProgress() override {}
};

}  // namespace ostrel
