#include "ui/about_dialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "ostrel_generated/version.h"
#include "ui/about_dialog_template.h"
#include "ui/program_logo.h"
#include "ui/thanks_dialog.h"

namespace ostrel {
namespace {

namespace id = about_id;

// The logo's box: 107 x 98 pixels at 33,23 where the box was drawn, whose
// font made a dialog unit 1.5 pixels wide and 1.625 high. Kept in dialog
// units, it grows with the desktop's font like the text beside it.
constexpr int kLogoX = 22;
constexpr int kLogoY = 14;
constexpr int kLogoCx = 71;
constexpr int kLogoCy = 60;

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY,
               wxString::FromUTF8(AboutDialogTemplate().caption),
               wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(AboutDialogTemplate())) {
  BuildDialogControls(this, AboutDialogTemplate());
  FindWindow(id::kVersion)
      ->SetLabel(wxString::FromUTF8(std::string("Ostrel v") + kProgramVersion));
  FindWindow(id::kAuthor)->SetLabel("Author:  The Ostrel developers");
  PlaceLogo();

  SetAffirmativeId(id::kOk);
  SetEscapeId(id::kThanks);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, id::kOk);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        CThanksDlg thanks(this);
        thanks.ShowModal();
      },
      id::kThanks);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_OK); });
  FindWindow(id::kOk)->SetFocus();
  CentreOnParent();
}

void CAboutDlg::PlaceLogo() {
  const wxPoint corner = TemplatePosition(this, kLogoX, kLogoY);
  const wxSize box = TemplateSize(this, kLogoCx, kLogoCy);
  // The drawing is square: the largest square the box holds, centred in it.
  const int side = std::min(box.x, box.y);
  const wxPoint place(corner.x + (box.x - side) / 2,
                      corner.y + (box.y - side) / 2);
  new CLogoView(this, id::kLogo, ProgramLogo().GetBitmap(wxSize(side, side)),
                place);
}

CLogoView::CLogoView(wxWindow* parent, int id, const wxBitmap& logo,
                     const wxPoint& place)
    : wxWindow(parent, id, place, logo.GetSize()), m_logo(logo) {
  // A bundle's bitmap of twice the drawing's own size says it is meant for a
  // screen of twice the resolution, and would be drawn at half its pixels.
  m_logo.SetScaleFactor(1.0);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(m_logo, 0, 0, true);
  });
}

void ShowAboutBox(wxWindow* parent) {
  CAboutDlg about(parent);
  about.ShowModal();
}

}  // namespace ostrel
