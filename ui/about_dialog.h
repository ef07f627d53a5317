// CAboutDlg: the About box. A captionless modal box with the program's logo,
// the line "Ostrel v<version>" taken from the build's version, and the
// author line.
//
// - OK (and Enter) closes it: ShowModal gives wxID_OK.
// - "Thanks for", and Escape, which presses that button, open the Thanks box
//   over it; the About box stays open behind it.
// - The desktop's close request ends it as OK does, so no window manager
//   gesture is taken for Escape.
//
// GUI thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

namespace ostrel {

// The logo, drawn pixel for pixel at its bitmap's size over the dialog's
// background, whatever resolution the bitmap was rendered for.
class CLogoView : public wxWindow {
 public:
  CLogoView(wxWindow* parent, int id, const wxBitmap& logo,
            const wxPoint& place);

  const wxBitmap& Logo() const { return m_logo; }

 private:
  wxBitmap m_logo;
};

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);

 private:
  // The logo in its box left of the text block, as large as the box allows.
  void PlaceLogo();
};

// The About box over `parent`, modal; returns when it closes.
void ShowAboutBox(wxWindow* parent);

}  // namespace ostrel
