/*
 * Keeps at most one error balloon at a time in the process. Open dismisses the current balloon,
 * builds a new one, places it near its anchor and records it in a weak reference. Each balloon
 * carries a token from a counter. Dismiss acts only on the current balloon's token, so a token
 * kept from a replaced balloon does nothing. A click on any part of a balloon dismisses it with
 * its own token.
 */
#include "ui/error_balloon.h"

#include <wx/artprov.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cstdint>

namespace ostrel {

namespace {

constexpr int kMargin = 6;

// The process's one balloon. Only the GUI thread touches it; the weak
// reference forgets a balloon destroyed by any way.
wxWeakRef<CErrorBalloon>& Showing() {
  static wxWeakRef<CErrorBalloon> showing;
  return showing;
}

// Tokens are counted from 1, so none is null; GUI thread only, like the
// balloons.
BalloonRef NextToken() {
  static std::uintptr_t last = 0;
  return reinterpret_cast<BalloonRef>(++last);
}

wxPoint Anchor(wxWindow* control, wxWindow* owner) {
  // The anchor is the control, or else the owner, or else the mouse position when both are null.
  // The balloon's offset is added to that corner.
  wxWindow* at = control != nullptr ? control : owner;
  const wxPoint corner =
      at != nullptr ? at->GetScreenPosition() : wxGetMousePosition();
  return corner + wxPoint(CErrorBalloon::kOffsetX, CErrorBalloon::kOffsetY);
}

}  // namespace

CErrorBalloon::CErrorBalloon(wxWindow* parent, const wxString& title,
                             const wxString& text)
    : wxPopupWindow(parent, wxBORDER_SIMPLE), m_token(NextToken()) {
  Build(title, text);
}

void CErrorBalloon::Build(const wxString& title, const wxString& text) {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
  // Body text wraps at kMaxWidth minus 14: two 6-pixel margins plus the two border pixels.
  const int wrap = kMaxWidth - 2 * kMargin - 2;  // the border's pixels

  auto* icon = new wxStaticBitmap(
      this, wxID_ANY,
      wxArtProvider::GetBitmap(wxART_ERROR, wxART_OTHER, wxSize(16, 16)));
  auto* heading = new wxStaticText(this, wxID_ANY, title);
  heading->SetFont(heading->GetFont().Bold());
  heading->SetForegroundColour(ink);
  // The heading wraps 22 pixels narrower, leaving room for the 16-pixel icon and its right margin.
  heading->Wrap(wrap - 16 - kMargin);
  auto* body = new wxStaticText(this, wxID_ANY, text);
  body->SetForegroundColour(ink);
  body->Wrap(wrap);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
  top->Add(heading, 0, wxALIGN_CENTER_VERTICAL);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 0, wxLEFT | wxRIGHT | wxTOP, kMargin);
  all->Add(body, 0, wxALL, kMargin);
  SetSizerAndFit(all);
  // A word too long to wrap can leave the fitted size wider than kMaxWidth. Only the width is cut
  // back; the height stays as fitted.
  if (GetSize().x > kMaxWidth) SetSize(kMaxWidth, GetSize().y);

  // A click on the balloon dismisses it, as a tool tip would.
  auto dismiss = [this](wxMouseEvent&) { Dismiss(m_token); };
  // A click reaches only the window under the mouse, so the popup and each of its three children
  // are bound separately.
  for (wxWindow* part :
       {static_cast<wxWindow*>(this), static_cast<wxWindow*>(icon),
        static_cast<wxWindow*>(heading), static_cast<wxWindow*>(body)}) {
    part->Bind(wxEVT_LEFT_DOWN, dismiss);
  }
}

CErrorBalloon* CErrorBalloon::Open(wxWindow* control, wxWindow* owner,
                                   const wxString& title,
                                   const wxString& text) {
  // The old balloon goes before the new one is made, keeping a single balloon on screen.
  if (CErrorBalloon* showing = Current()) Dismiss(showing->Token());
  wxWindow* parent = control != nullptr ? control : owner;
  auto* balloon = new CErrorBalloon(parent, title, text);
  balloon->Move(Anchor(control, owner));
  balloon->Show();
  Showing() = balloon;
  return balloon;
}

CErrorBalloon* CErrorBalloon::Current() { return Showing().get(); }

void CErrorBalloon::Dismiss(BalloonRef token) {
  CErrorBalloon* current = Current();
  // A null token, no current balloon, or a token from another balloon leaves everything as it is.
  if (token == nullptr || current == nullptr || token != current->Token())
    return;
  // The weak reference is cleared first, so Current() stops returning this balloon before Destroy
  // runs.
  Showing().Release();
  current->Hide();
  current->Destroy();
}

}  // namespace ostrel
