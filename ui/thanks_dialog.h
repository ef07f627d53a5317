// CThanksDlg: the Thanks box the About box opens. It says when work on the
// program began and whom its developers thank. OK, Escape and the desktop's
// close request close it.
//
// GUI thread only.
#pragma once

#include <wx/dialog.h>

namespace ostrel {

class CThanksDlg : public wxDialog {
 public:
  explicit CThanksDlg(wxWindow* parent);
};

}  // namespace ostrel
