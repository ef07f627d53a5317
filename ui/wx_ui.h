// The window's Ui: wx message boxes, pickers and error balloons.
//
// Every call may come from a worker: it runs on the GUI thread through
// RunOnGuiThread and the worker waits for the answer. When the window goes
// away first, the call gives the safe answer (No, Cancel, nothing picked,
// no balloon). Owners and controls are WindowRefs made with ToRef.
#pragma once

#include "core/ui.h"

namespace ostrel {

class WxUi : public Ui {
 public:
  Answer MessageBox(WindowRef owner, const std::string& text,
                    const std::string& caption, MessageIcon icon,
                    MessageButtons buttons) override;
  BalloonRef ShowBalloonTip(WindowRef control, WindowRef owner,
                            const std::string& title,
                            const std::string& text) override;
  void CloseBalloonTip(BalloonRef balloon) override;
  std::optional<std::string> PickFolder(WindowRef owner,
                                        const std::string& prompt) override;
  std::optional<std::string> PickFile(
      WindowRef owner, const FilePickerRequest& request) override;
  void OpenWithShell(const std::string& path, ShellVerb verb) override;
  // The project dialogs are not part of this window yet: always false.
  bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                        const ProjectDialogTarget& target) override;
};

}  // namespace ostrel
