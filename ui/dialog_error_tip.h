// The error balloon of a dialog's checks, closed as soon as the person turns
// back to the dialog: when it is activated, clicked (anywhere on it or its
// controls) or moved, and when the next error shows its own. It also goes
// when the dialog is hidden (ended, whatever ended it): the balloon is a
// window of its own and would outlive the dialog on screen.
//
// One per dialog, made after the dialog's controls, on the GUI thread.
#pragma once

#include <string>

#include "core/excp.h"
#include "core/ui.h"

class wxWindow;

namespace ostrel {

class CDialogErrorTip {
 public:
  // Watches `dialog` and the controls it holds now.
  CDialogErrorTip(wxWindow* dialog, Ui& ui);
  CDialogErrorTip(const CDialogErrorTip&) = delete;
  CDialogErrorTip& operator=(const CDialogErrorTip&) = delete;

  // Shows `e` as ShowError does (a balloon at its control, or a box), with
  // `caption` for the entries without one of their own, and keeps the
  // balloon it opens. The owner is the dialog.
  void Show(CExcp& e, const std::string& caption);
  // Closes the kept balloon, if it still shows.
  void Close();
  // The kept balloon, or null.
  BalloonRef Shown() const { return m_hErrorTip; }

  // Watches a control added after construction (a page made later).
  void Watch(wxWindow* control);

 private:
  wxWindow* m_dialog;
  Ui& m_ui;
  BalloonRef m_hErrorTip = nullptr;
};

}  // namespace ostrel
