// A hot sequence changes the active project from one row to the next, so a
// tray command then has no project of the person's choice to work on.
#include "commands/tray_command.h"

namespace ostrel {

bool TrayCommandAllowed(const CommandContext& context, HotMode hotMode,
                        const std::string& path, const std::string& caption) {
  if (!path.empty() && hotMode == HotMode::None) return true;
  context.ui.Inform(context.owner, "No Project selected!", caption,
                    MessageIcon::Warning);
  return false;
}

}  // namespace ostrel
