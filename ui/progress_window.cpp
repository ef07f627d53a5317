#include "ui/progress_window.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

#include <algorithm>

#include "ui/dialog_template.h"

namespace ostrel {

namespace {

// The template's box, in dialog units of the dialogs' font.
constexpr int kWidth = 307;
constexpr int kHeight = 54;
// The run-time controls, given for a 1.5 x 1.625 pixels-per-unit display,
// brought back to dialog units so they scale with the font like the rest.
constexpr int kStopX = 176, kStopY = 36, kStopCompactX = 29, kStopCompactY = 37;
constexpr int kStopWidth = 52, kStopHeight = 12;
constexpr int kBarX = 107, kBarY = 18, kBarWidth = 187, kBarHeight = 12;
// The event's large letters: 12 x 30 pixels at that display, in tenths of
// dialog units so they grow with the font too.
constexpr int kEventTenthsWide = 80, kEventTenthsHigh = 185;
constexpr int kPulseMs = 40;
constexpr int kPulseTimerId = 1;
constexpr int kRefreshTimerId = 2;
constexpr int kRefreshMs = 50;  // at most 20 file lines a second

}  // namespace

CProgressWindow::CProgressWindow(wxWindow* owner, std::function<void()> onStop,
                                 std::function<void()> onRefresh)
    : wxDialog(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxBORDER_SIMPLE),
      m_onStop(std::move(onStop)),
      m_onRefresh(std::move(onRefresh)),
      m_pulse(this, kPulseTimerId),
      m_refresh(this, kRefreshTimerId) {
  SetFont(DesktopFont());
  SetClientSize(ConvertDialogToPixels(wxSize(kWidth, kHeight)));
  CreateControls();
  // The box closes only when its operation ends: Escape and the window
  // manager's close do nothing, Enter presses Stop.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { m_onStop(); }, kStopId);
  // The timers tell their owner, this window.
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        if (m_marquee) m_bar->Pulse();
      },
      kPulseTimerId);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { m_onRefresh(); }, kRefreshTimerId);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { DrawFrame(); });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && !m_bWanted) {
      CallAfter([this] {
        if (!m_bWanted) Hide();
      });
    }
  });
}

// The box has no caption and, on many desktops, no border of its own: a
// black frame keeps it apart from the window beneath.
void CProgressWindow::DrawFrame() {
  wxPaintDC dc(this);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(GetClientRect());
}

wxRect CProgressWindow::DialogRect(int x, int y, int width, int height) {
  return wxRect(ConvertDialogToPixels(wxPoint(x, y)),
                ConvertDialogToPixels(wxSize(width, height)));
}

void CProgressWindow::CreateControls() {
  const wxRect detail = DialogRect(7, 6, 293, 8);
  m_detail = new wxStaticText(
      this, kDetailId, wxString(), detail.GetPosition(), detail.GetSize(),
      wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  const wxRect event = DialogRect(10, 15, 88, 19);
  m_event = new wxStaticText(this, kEventId, "Event", event.GetPosition(),
                             event.GetSize(), wxST_NO_AUTORESIZE);
  wxFont large = GetFont();
  large.SetPixelSize(
      ConvertDialogToPixels(wxSize(kEventTenthsWide, kEventTenthsHigh)) / 10);
  m_event->SetFont(large);
  const wxRect file = DialogRect(107, 38, 186, 10);
  m_file = new wxStaticText(this, kFileId, wxString(), file.GetPosition(),
                            file.GetSize(),
                            wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
  const wxRect bar = DialogRect(kBarX, kBarY, kBarWidth, kBarHeight);
  m_bar = new wxGauge(this, kBarId, 100, bar.GetPosition(), bar.GetSize());
  m_stop = new wxButton(this, kStopId, "Stop");
  SetDefaultItem(m_stop);
}

void CProgressWindow::PlaceStopButton(bool compact) {
  const wxRect place =
      compact
          ? DialogRect(kStopCompactX, kStopCompactY, kStopWidth, kStopHeight)
          : DialogRect(kStopX, kStopY, kStopWidth, kStopHeight);
  m_stop->SetSize(place);
}

void CProgressWindow::Start(const ProgressSetup& setup) {
  // The task bar and the window switcher name the operation and its project.
  SetTitle(wxString::FromUTF8(
      setup.detail.empty() ? setup.event : setup.event + " - " + setup.detail));
  m_detail->SetLabelText(wxString::FromUTF8(setup.detail));
  m_event->SetLabelText(wxString::FromUTF8(setup.event));
  m_file->SetLabelText(wxString());
  m_file->Show(setup.showFile);
  PlaceStopButton(setup.showFile);
  if (setup.stopAllowed) {
    m_stop->SetLabelText(wxString::FromUTF8(setup.stopButton));
  } else {
    m_stop->SetLabel("Please wait...");
  }
  m_stop->Enable(setup.stopAllowed);
  m_stop->SetDefault();

  m_marquee = setup.marquee;
  if (m_marquee) {
    m_bar->SetRange(100);
    m_bar->Pulse();
    m_pulse.Start(kPulseMs);
  } else {
    // The bar keeps the low 16 bits of the range, as its control did.
    m_bar->SetRange(std::max(1, setup.range & 0xFFFF));
    m_bar->SetValue(0);
  }
  m_refresh.Start(kRefreshMs);

  m_bWanted = true;
  if (GetParent() != nullptr)
    CentreOnParent();
  else
    CentreOnScreen();
  Show();
  Raise();
  m_stop->SetFocus();
}

void CProgressWindow::Finish() {
  m_bWanted = false;
  m_pulse.Stop();
  m_refresh.Stop();
  Hide();
}

void CProgressWindow::ShowFile(const wxString& path) {
  if (m_file->GetLabelText() != path) m_file->SetLabelText(path);
}

void CProgressWindow::SetBarPosition(int position) {
  if (m_marquee) return;
  m_bar->SetValue(std::min(position, m_bar->GetRange()));
}

void CProgressWindow::ShowStopping() {
  m_stop->SetLabel("Stopping");
  m_stop->Disable();
}

}  // namespace ostrel
