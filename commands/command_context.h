// CommandContext: how a command reaches the person. Its boxes, questions and
// pickers go through `ui`, owned by `owner` (the window the command was
// given from; none on the command line), and its long steps show in
// `progress`. A command receives this and the data it works on, never the
// whole main model when it needs less.
#pragma once

#include "core/progress.h"
#include "core/ui.h"

namespace ostrel {

struct CommandContext {
  Ui& ui;
  WindowRef owner;
  Progress& progress;
};

}  // namespace ostrel
