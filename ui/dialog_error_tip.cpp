#include "ui/dialog_error_tip.h"

#include <wx/window.h>

#include "core/show_error.h"
#include "ui/window_ref.h"

namespace ostrel {

CDialogErrorTip::CDialogErrorTip(wxWindow* dialog, Ui& ui)
    : m_dialog(dialog), m_ui(ui) {
  dialog->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive()) Close();
    event.Skip();
  });
  // GTK tells of a move once it has happened; nothing reports the drag
  // itself.
  dialog->Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    Close();
    event.Skip();
  });
  dialog->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) Close();
    event.Skip();
  });
  Watch(dialog);
}

// A click reaches only the control under the mouse, never its dialog: each
// control is watched on its own.
void CDialogErrorTip::Watch(wxWindow* control) {
  const auto closeOnClick = [this](wxMouseEvent& event) {
    Close();
    event.Skip();
  };
  control->Bind(wxEVT_LEFT_DOWN, closeOnClick);
  control->Bind(wxEVT_RIGHT_DOWN, closeOnClick);
  control->Bind(wxEVT_MIDDLE_DOWN, closeOnClick);
  for (wxWindow* child : control->GetChildren()) Watch(child);
}

void CDialogErrorTip::Show(CExcp& e, const std::string& caption) {
  Close();
  m_hErrorTip = ShowError(m_ui, ToRef(m_dialog), e, caption);
}

void CDialogErrorTip::Close() {
  if (m_hErrorTip == nullptr) return;
  m_ui.CloseBalloonTip(m_hErrorTip);
  m_hErrorTip = nullptr;
}

}  // namespace ostrel
