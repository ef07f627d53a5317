// A hot sequence changes the active project from one row to the next, so a
// tray command then has no project of the person's choice to work on.
#include "commands/tray_command.h"

namespace ostrel {

bool TrayCommandAllowed(CMainModel& model, const std::string& path,
                        const std::string& caption) {
  if (!path.empty() && model.m_nHotMode == -1) return true;
  model.m_ui.Inform(model.m_pOwner, "No Project selected!", caption,
                    MessageIcon::Warning);
  return false;
}

}  // namespace ostrel
