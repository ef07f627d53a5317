// The Manage Backup Timers window: the running timers, one row each (number,
// title, interval, when it was set, runs so far or "Once", "Wait"/"Run"),
// and the buttons that stop the selected timers or all of them.
//
// A modeless window of its own, not the main window's child, so it stays on
// the screen while the main window is hidden in the notification area. Its
// close box, Escape and Enter only hide it. The rows come from the
// scheduler through a source of plain texts; the window keeps no timer of
// its own and never changes a row itself: it asks the source, which tells
// the window to show the rows again. GUI thread only.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

class wxListCtrl;

namespace ostrel {

class CTimersWindow : public wxDialog {
 public:
  using RowTexts = std::array<std::string, 6>;
  struct Source {
    std::function<std::vector<RowTexts>()> rows;
    // Stops the timers of these rows (indices into the last rows shown).
    std::function<void(const std::vector<int>&)> stopRows;
    std::function<void()> stopAll;
  };

  explicit CTimersWindow(Source source);

  // Shows the source's rows as they are now, keeping the selected ones
  // selected where they still are.
  void ShowRows();

  // Shows a hidden window and hides a shown one (the main window's "Backup
  // Timers" command); true when it is shown afterwards.
  bool Toggle();

  wxListCtrl* List() const { return m_list; }

 private:
  void SetUpList();
  std::vector<int> SelectedRows() const;
  void OnStopSelected();
  void OnStopAll();

  Source m_source;
  wxListCtrl* m_list = nullptr;
};

}  // namespace ostrel
