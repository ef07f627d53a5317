// The window of the progress dialog: a captionless, framed box with the
// detail line, the event text in a large font, the file line (compact layout
// only), the bar and the Stop button, laid out in dialog units.
//
// It only shows what it is told; CProgressDlg decides. GUI thread only.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

#include "core/progress.h"

class wxButton;
class wxGauge;
class wxStaticText;

namespace ostrel {

class CProgressWindow : public wxDialog {
 public:
  // Control IDs: the template's numbers, and two of our own.
  enum : int {
    kDetailId = 1129,
    kEventId = 1137,
    kFileId = 1138,
    kBarId = 1140,
    kStopId = 1141,  // the command the Stop button sends
  };

  // `onStop` runs when the Stop button is pressed; `onRefresh` about 20
  // times a second while shown, to bring the file line and bar up to date.
  CProgressWindow(wxWindow* owner, std::function<void()> onStop,
                  std::function<void()> onRefresh);

  // Lays the window out for `setup` and shows it.
  void Start(const ProgressSetup& setup);
  // Stops the timers and hides the window.
  void Finish();

  void ShowFile(const wxString& path);
  void SetBarPosition(int position);
  // Stop was pressed: "Stopping", disabled.
  void ShowStopping();

 private:
  void CreateControls();
  void DrawFrame();
  void PlaceStopButton(bool compact);
  wxRect DialogRect(int x, int y, int width, int height);

  std::function<void()> m_onStop;
  std::function<void()> m_onRefresh;
  wxStaticText* m_detail = nullptr;
  wxStaticText* m_event = nullptr;
  wxStaticText* m_file = nullptr;
  wxGauge* m_bar = nullptr;
  wxButton* m_stop = nullptr;
  bool m_marquee = true;
  // Between Start and Finish. The first show of a window is completed by
  // the toolkit only once the window manager has answered; a Finish before
  // that would otherwise be undone by it, leaving the window on screen.
  bool m_bWanted = false;
  wxTimer m_pulse;    // moves the marquee bar
  wxTimer m_refresh;  // pulls the worker's latest file and steps
};

}  // namespace ostrel
