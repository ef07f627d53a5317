// The main window's size and place: laid out for the size it has, put where
// it was last time, and remembered when it goes.
#include <wx/panel.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/window_placement.h"
#include "ui/anchored_layout.h"
#include "ui/empty_list_hint.h"
#include "ui/ostrel_dlg.h"
#include "ui/project_list_view.h"
#include "ui/screen_fit.h"

namespace ostrel {

void COstrelDlg::FollowPanelSize() {
  m_layout->Apply();
  // The hint stands in the list's place and is moved with it.
  if (m_emptyHint) m_emptyHint->FollowList();
  m_panel->Refresh();
}

// Until the window manager has placed the window, what it reports is on its
// way there: the planned rectangle stands.
void COstrelDlg::TrackNormalRect() {
  if (m_bFirstPlacementPending) return;
  if (IsShown() && !IsMaximized() && !IsIconized()) m_normalRect = GetRect();
}

// Window managers place a new window as they see fit: they disregard where
// the program asked for it before it was shown, and may put a window as
// wide as the screen partly past its edge. Asked again once they have
// placed it, they move it. A manager that kept the asked place has nothing
// to be asked again.
void COstrelDlg::OnFirstPlacement() {
  if (!m_bFirstPlacementPending) return;
  m_bFirstPlacementPending = false;
  if (IsMaximized()) return;
  // The manager may report its place before the window has its size.
  const wxRect placed(GetPosition(), m_normalRect.GetSize());
  const wxRect wanted =
      m_pendingRect.value_or(FitInto(placed, WorkAreaFor(placed)));
  m_pendingRect.reset();
  if (wanted != GetRect()) SetSize(wanted);
}

void COstrelDlg::PlaceOnScreen() {
  const WindowPlacement remembered =
      ReadWindowPlacement(WindowPlacementPath(m_model.m_strIniPath));
  const wxSize templateFrame = ClientToWindowSize(m_panel->GetSize());
  wxRect frame(wxPoint(), templateFrame);
  bool placeRemembered = false;
  if (remembered.rect) {
    const WindowRect& r = *remembered.rect;
    frame = wxRect(r.x, r.y, r.width, r.height);
    // A place on a screen that is gone is forgotten; the size still counts.
    placeRemembered = TitleBarOnScreen(frame);
  }
  const wxRect area = WorkAreaFor(placeRemembered ? frame : wxRect());
  if (!placeRemembered) frame.SetPosition(area.GetPosition());
  // A font too large for the screen gets the whole screen, and the list and
  // the paths give up the width the buttons need.
  const wxSize least(std::min(templateFrame.x, area.width),
                     std::min(templateFrame.y, area.height));
  SetMinSize(least);
  frame.SetSize(
      wxSize(std::max(frame.width, least.x), std::max(frame.height, least.y)));
  m_normalRect = FitInto(frame, area);
  m_bFirstPlacementPending = true;
  if (placeRemembered) {
    SetSize(m_normalRect);
    m_pendingRect = m_normalRect;
  } else {
    // Without a place of its own the window manager finds the window one.
    SetSize(m_normalRect.GetSize());
  }
  if (remembered.maximized) Maximize();
  m_listView->SetColumnWidths(remembered.columnWidths);
}

void COstrelDlg::RememberPlacement() {
  if (m_bPlacementRemembered) return;
  m_bPlacementRemembered = true;
  const std::string path = WindowPlacementPath(m_model.m_strIniPath);
  const WindowPlacement placement{
      .rect = WindowRect{m_normalRect.x, m_normalRect.y, m_normalRect.width,
                         m_normalRect.height},
      .maximized = IsMaximized(),
      .columnWidths = m_listView->ColumnWidths()};
  // The place is a convenience: not keeping it is said, and costs nothing
  // else.
  if (!WriteWindowPlacement(path, placement)) {
    std::fprintf(stderr,
                 "ostrel: the window's size and place could not be "
                 "kept in %s\n",
                 path.c_str());
  }
}

bool COstrelDlg::Destroy() {
  RememberPlacement();
  return wxFrame::Destroy();
}

}  // namespace ostrel
