// The error balloon at an input field: a small popup with the error icon, a
// title and the text, at most 400 px wide, whose corner sits 10 px right of
// and 15 px below the control's top-left corner (screen coordinates).
//
// At most one shows in the process: showing one closes the one before. It
// stays until closed by its dialog, by the next balloon, or by a click on it.
// GUI thread only. (wxRichToolTip cannot be closed by the program and eats
// the next click, so the balloon is a popup of its own.)
#pragma once

#include <wx/popupwin.h>
#include <wx/string.h>

#include "core/ui.h"

namespace ostrel {

class CErrorBalloon : public wxPopupWindow {
 public:
  // Shows a balloon at `control`, or near `owner` (or the mouse) without
  // one, after closing the balloon that shows. Null when it could not be
  // made.
  static CErrorBalloon* Open(wxWindow* control, wxWindow* owner,
                             const wxString& title, const wxString& text);
  // The balloon that shows now, or null.
  static CErrorBalloon* Current();
  // What callers keep to close this balloon later: a number never given to
  // another balloon. A balloon's address is no good for that, since the next
  // balloon may be made at the address of the one just destroyed, and a
  // stale close would then take the new one away.
  BalloonRef Token() const { return m_token; }
  // Closes the balloon that shows when `token` is its token; anything else
  // is stale and ignored.
  static void Dismiss(BalloonRef token);

  static constexpr int kMaxWidth = 400;
  static constexpr int kOffsetX = 10;
  static constexpr int kOffsetY = 15;

 private:
  CErrorBalloon(wxWindow* parent, const wxString& title, const wxString& text);
  void Build(const wxString& title, const wxString& text);

  BalloonRef m_token;
};

}  // namespace ostrel
