#include "ui/screen_fit.h"

#include <wx/display.h>

#include <algorithm>

namespace ostrel {
namespace {

// How far in from the frame's left edge the title bar is tested: a window
// whose left edge only just shows still has its title to grab.
constexpr int kTitleInset = 60;
constexpr int kTitleDepth = 10;

}  // namespace

bool TitleBarOnScreen(const wxRect& frame) {
  const wxPoint grip(frame.x + std::min(kTitleInset, frame.width / 2),
                     frame.y + std::min(kTitleDepth, frame.height / 2));
  return wxDisplay::GetFromPoint(grip) != wxNOT_FOUND;
}

wxRect WorkAreaFor(const wxRect& frame) {
  int best = wxNOT_FOUND;
  long long bestShown = 0;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect shown = wxDisplay(i).GetGeometry().Intersect(frame);
    const long long area = static_cast<long long>(shown.width) * shown.height;
    if (area > bestShown) {
      bestShown = area;
      best = static_cast<int>(i);
    }
  }
  return wxDisplay(best == wxNOT_FOUND ? 0u : static_cast<unsigned>(best))
      .GetClientArea();
}

wxRect FitInto(wxRect frame, const wxRect& area) {
  frame.width = std::min(frame.width, area.width);
  frame.height = std::min(frame.height, area.height);
  frame.x = std::clamp(frame.x, area.x, area.GetRight() + 1 - frame.width);
  frame.y = std::clamp(frame.y, area.y, area.GetBottom() + 1 - frame.height);
  return frame;
}

}  // namespace ostrel
