// The hover tips of a dialog's controls.
//
// A dialog keeps one CBalloon and adds one tip per control when it opens.
// The desktop shows a control's tip while the mouse rests over it, whether
// or not the dialog is active. Tips are plain text (an "&" is shown as it
// stands) and are broken into lines no wider than 400 pixels in the
// control's font.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace ostrel {

class CBalloon {
 public:
  static constexpr int kMaxTipWidth = 400;  // pixels

  CBalloon();

  // Gives `control` its tip, replacing an earlier one. False when there is
  // no control or no text.
  bool AddTool(wxWindow* control, const wxString& text);

  // The text as the tip shows it: broken at blanks so that no line is wider
  // than kMaxTipWidth in `control`'s font.
  static wxString WrapTip(wxWindow* control, const wxString& text);
};

}  // namespace ostrel
