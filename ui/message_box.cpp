#include "ui/message_box.h"

namespace ostrel {

CMessageBox::CMessageBox(wxWindow* parent, const wxString& text,
                         const wxString& caption, long style)
    : wxGenericMessageDialog(parent, text, caption, style) {
  DoCreateMsgdialog();
}

int CMessageBox::ShowModal() {
  // The generic box's own ShowModal would make the controls a second time
  // and meet the modal hook twice; the dialog's shows the box made above.
  return wxDialog::ShowModal();
}

}  // namespace ostrel
