// The window's Ui: wx message boxes, pickers and error balloons.
//
// Every call may come from a worker: it runs on the GUI thread through
// RunOnGuiThread and the worker waits for the answer. When the window goes
// away first, the call gives the safe answer (No, Cancel, nothing picked,
// no balloon). Owners and controls are WindowRefs made with ToRef.
#pragma once

#include <functional>
#include <utility>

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
  std::optional<std::string> PickFolder(
      WindowRef owner, const std::string& prompt,
      const std::string& startFolder) override;
  std::optional<std::string> PickFile(
      WindowRef owner, const FilePickerRequest& request) override;
  void OpenWithShell(const std::string& path, ShellVerb verb) override;
  // Runs the dialog through the runner the window gave, on the GUI thread;
  // false without one, or once the window is going away.
  bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                        const ProjectDialogTarget& target) override;

  // How the window runs its project dialogs. Set on the GUI thread before
  // any command runs; called there only.
  using ProjectDialogRunner = std::function<bool(
      WindowRef owner, ProjectDialog dialog, const ProjectDialogTarget&)>;
  void SetProjectDialogRunner(ProjectDialogRunner runner) {
    m_runProjectDialog = std::move(runner);
  }

 private:
  ProjectDialogRunner m_runProjectDialog;
};

}  // namespace ostrel
