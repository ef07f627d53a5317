// The window's message box: wx's generic box, which draws the icon of its
// style (GTK 3's own message dialog draws none for an error or a warning).
// Its controls are made before it is shown, so whatever meets it on the
// way in (a modal hook) sees the box as the person will.
#pragma once

#include <wx/msgdlg.h>
// After msgdlg.h, which declares the generic box's base.
#include <wx/generic/msgdlgg.h>

namespace ostrel {

class CMessageBox : public wxGenericMessageDialog {
 public:
  CMessageBox(wxWindow* parent, const wxString& text, const wxString& caption,
              long style);

  int ShowModal() override;
};

}  // namespace ostrel
