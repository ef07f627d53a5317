/*
 * Builds and drives the timer window. The constructor builds the controls from the template, adds
 * six fixed columns, and binds close, Escape and the two Stop buttons. ShowRows rebuilds the list
 * from the source's current texts and carries the selection across by each row's number text. The
 * Stop handlers pass the selected row indices, or nothing, to the source and leave redrawing to
 * it.
 */
#include "ui/timers_window.h"

#include <wx/button.h>
#include <wx/listctrl.h>

#include <algorithm>

#include "ui/dialog_template.h"
#include "ui/timers_window_template.h"

namespace ostrel {
namespace {

namespace id = timers_id;

// One list column: its header, its width, which SetUpList converts to pixels, and its alignment.
struct Column {
  const char* header;
  int width;  // dialog units
  wxListColumnFormat format;
};

// 40, 90, 60, 62, 45 and 43 pixels where the list was drawn at 1.5 pixels a
// unit.
constexpr std::array<Column, 6> kColumns{{
    {"#", 27, wxLIST_FORMAT_CENTRE},
    {"Project Title", 60, wxLIST_FORMAT_LEFT},
    {"Timer", 40, wxLIST_FORMAT_LEFT},
    {"Set At", 41, wxLIST_FORMAT_LEFT},
    {"Events", 30, wxLIST_FORMAT_LEFT},
    {"Status", 29, wxLIST_FORMAT_LEFT},
}};

}  // namespace

CTimersWindow::CTimersWindow(Source source)
    : wxDialog(nullptr, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(TimersWindowTemplate())),
      m_source(std::move(source)) {
  BuildDialogControls(this, TimersWindowTemplate());
  m_list = static_cast<wxListCtrl*>(FindWindow(id::kList));
  SetUpList();
  // Hiding is all the window's own closing does; the timers go on.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
  // Escape hides the window without destroying it; any other key goes on to normal handling.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Hide();
      return;
    }
    event.Skip();
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnStopSelected(); },
      id::kStopSelected);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnStopAll(); }, id::kStopAll);
}

void CTimersWindow::SetUpList() {
  // Header clicks are turned off, so the shown order stays the source's order, which stopRows
  // relies on because it takes indices.
  m_list->SetWindowStyleFlag(m_list->GetWindowStyleFlag() | wxLC_HRULES |
                             wxLC_VRULES | wxLC_NO_SORT_HEADER);
  for (size_t i = 0; i < kColumns.size(); ++i) {
    // Widths scale with the dialog font through ConvertDialogToPixels, so the columns keep their
    // proportions at any font size.
    m_list->InsertColumn(
        static_cast<long>(i), kColumns[i].header, kColumns[i].format,
        m_list->ConvertDialogToPixels(wxSize(kColumns[i].width, 0)).x);
  }
}

void CTimersWindow::ShowRows() {
  const std::vector<RowTexts> rows = m_source.rows();
  // Rows keep their selection by their number, the one text no two share.
  std::vector<wxString> selected;
  // Collected before DeleteAllItems wipes the selection.
  for (int row : SelectedRows()) selected.push_back(m_list->GetItemText(row));
  // Freeze and Thaw keep the list from repainting once for every inserted cell.
  m_list->Freeze();
  m_list->DeleteAllItems();
  for (size_t i = 0; i < rows.size(); ++i) {
    const long index = static_cast<long>(i);
    // Column 0 of each RowTexts is the number, the key the selection is matched on.
    m_list->InsertItem(index, wxString::FromUTF8(rows[i][0]));
    for (int column = 1; column < static_cast<int>(kColumns.size()); ++column)
      m_list->SetItem(index, column, wxString::FromUTF8(rows[i][column]));
    // For example, if the rows numbered 2 and 5 were selected and timer 2 has since stopped, only
    // the row numbered 5 is selected again, at whatever index it now has.
    const bool wasSelected =
        std::find(selected.begin(), selected.end(),
                  wxString::FromUTF8(rows[i][0])) != selected.end();
    if (wasSelected)
      m_list->SetItemState(index, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  m_list->Thaw();
}

bool CTimersWindow::Toggle() {
  if (IsShown()) {
    Hide();
    return false;
  }
  // Rows are refreshed before the window appears, so it never opens on the rows from its last
  // showing.
  ShowRows();
  Show();
  Raise();
  return true;
}

std::vector<int> CTimersWindow::SelectedRows() const {
  std::vector<int> rows;
  // GetNextItem from -1 finds the first selected row, then each following one, until it returns
  // -1; indices come out in ascending order.
  for (long row =
           m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
       row != -1;
       row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(static_cast<int>(row));
  return rows;
}

// Without a selected row there is nothing to stop.
void CTimersWindow::OnStopSelected() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  // The indices refer to the list as ShowRows last built it, which follows the source's own row
  // order.
  m_source.stopRows(rows);
}

// Stops every timer whatever is selected; the source then tells the window to show its rows again.
void CTimersWindow::OnStopAll() { m_source.stopAll(); }

}  // namespace ostrel
