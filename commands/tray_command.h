// The check every tray command of the window makes first.
#pragma once

#include <string>

#include "commands/command_context.h"
#include "commands/hot_mode.h"

namespace ostrel {

// True when `path` (the active project's folder the command works on) is
// not empty and no hot sequence runs; otherwise says "No Project selected!"
// under `caption`.
bool TrayCommandAllowed(const CommandContext& context, HotMode hotMode,
                        const std::string& path, const std::string& caption);

}  // namespace ostrel
