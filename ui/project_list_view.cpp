#include "ui/project_list_view.h"

#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/thread.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <array>

#include "ui/gui_thread.h"
#include "ui/list_rows_window.h"

namespace ostrel {
namespace {

struct ColumnTemplate {
  const char* header;
  int width;  // dialog units, so the columns grow with the font
  wxListColumnFormat format;
};

// 40, 100 and 157 pixels where the list was drawn at 1.5 pixels a unit.
constexpr std::array<ColumnTemplate, kColumnCount> kColumns{{
    {"#", 27, wxLIST_FORMAT_CENTRE},
    {"Project Title", 67, wxLIST_FORMAT_LEFT},
    {"Project Folder", 67, wxLIST_FORMAT_LEFT},
    {"Project Path", 105, wxLIST_FORMAT_LEFT},
    {"Backup Path", 105, wxLIST_FORMAT_LEFT},
}};

// Columns 3 and 4: the project's and the backup's path.
constexpr int kFirstPathColumn = 3;

std::array<const std::string*, kColumnCount> Cells(const ProjectRow& row) {
  return {&row.number, &row.title, &row.folder, &row.projectPath,
          &row.backupPath};
}

// Sets a flag for the life of a scope.
class CFlagScope {
 public:
  explicit CFlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
  ~CFlagScope() { m_flag = false; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

CProjectListView::CProjectListView(wxListCtrl* control, CProjectList& list,
                                   Handlers handlers)
    : m_control(control), m_list(list), m_handlers(std::move(handlers)) {
  SetUpColumns();
  Bind();
  m_list.SetObserver(this);
  Resync();
}

CProjectListView::~CProjectListView() {
  m_list.SetObserver(nullptr);
  *m_alive = false;
}

void CProjectListView::SetUpColumns() {
  // Rows are placed by the model, which keeps them sorted by column 0.
  m_control->SetWindowStyleFlag(m_control->GetWindowStyleFlag() | wxLC_HRULES |
                                wxLC_VRULES | wxLC_NO_SORT_HEADER);
  for (size_t i = 0; i < kColumns.size(); ++i) {
    m_control->InsertColumn(static_cast<long>(i), kColumns[i].header,
                            kColumns[i].format, Pixels(kColumns[i].width));
  }
  FitPathColumns();
}

int CProjectListView::Pixels(int dialogUnits) const {
  return m_control->ConvertDialogToPixels(wxSize(dialogUnits, 0)).x;
}

std::vector<int> CProjectListView::ColumnWidths() const {
  std::vector<int> widths;
  for (int column = 0; column < kColumnCount; ++column) {
    const int pixels = m_control->GetColumnWidth(column);
    widths.push_back(m_control->ConvertPixelsToDialog(wxSize(pixels, 0)).x);
  }
  return widths;
}

void CProjectListView::SetColumnWidths(const std::vector<int>& widths) {
  if (widths.size() != kColumnCount) return;  // from another layout
  for (int column = 0; column < kColumnCount; ++column) {
    m_control->SetColumnWidth(column, Pixels(std::max(widths[column], 1)));
  }
  FitPathColumns();
}

void CProjectListView::Bind() {
  m_control->Bind(wxEVT_LIST_ITEM_SELECTED, &CProjectListView::OnSelectionEvent,
                  this);
  m_control->Bind(wxEVT_LIST_ITEM_DESELECTED,
                  &CProjectListView::OnSelectionEvent, this);
  m_control->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (m_handlers.onActivate) m_handlers.onActivate();
  });
  // The rows are drawn (and clicked) in the control's inner window.
  wxWindow* rows = ListRowsWindow(m_control);
  rows->Bind(wxEVT_LEFT_DOWN, &CProjectListView::OnLeftDown, this);
  rows->Bind(wxEVT_RIGHT_UP, &CProjectListView::OnRightUp, this);
  rows->Bind(wxEVT_MOTION, &CProjectListView::OnMotion, this);
  m_control->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FitPathColumns();
  });
  // A column the person widened takes its room from the paths, one narrowed
  // gives its room to them; the control has its new width once the drag
  // event has been handled.
  m_control->Bind(wxEVT_LIST_COL_END_DRAG, [this](wxListEvent& event) {
    event.Skip();
    m_control->CallAfter([this, alive = m_alive] {
      if (*alive) FitPathColumns();
    });
  });
}

// The paths are what a person compares between rows: the two path columns
// share whatever width the others leave, in the proportion they have now
// (the person's, once a column was dragged), each at least a third of its
// first width so neither disappears.
void CProjectListView::FitPathColumns() {
  int width = m_control->GetClientSize().GetWidth() -
              wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_control);
  for (int column = 0; column < kFirstPathColumn; ++column)
    width -= m_control->GetColumnWidth(column);
  const int nowProject = m_control->GetColumnWidth(kFirstPathColumn);
  const int nowBackup = m_control->GetColumnWidth(kFirstPathColumn + 1);
  const int nowBoth = std::max(nowProject + nowBackup, 1);
  const int project = std::max(
      Pixels(kColumns[kFirstPathColumn].width) / 3,
      static_cast<int>(static_cast<long long>(width) * nowProject / nowBoth));
  const int backup = std::max(Pixels(kColumns[kFirstPathColumn + 1].width) / 3,
                              width - project);
  m_control->SetColumnWidth(kFirstPathColumn, project);
  m_control->SetColumnWidth(kFirstPathColumn + 1, backup);
}

// GTK's list control tells the row under a point but not the column: the
// column is found from the widths, after the rows' sideways scrolling.
int CProjectListView::ColumnAt(wxWindow* rows, int x) const {
  if (auto* scrolled = dynamic_cast<wxScrollHelper*>(rows))
    x = scrolled->CalcUnscrolledPosition(wxPoint(x, 0)).x;
  for (int column = 0; column < kColumnCount; ++column) {
    x -= m_control->GetColumnWidth(column);
    if (x < 0) return column;
  }
  return -1;
}

// A cell too narrow for its text shows the whole text while the mouse
// rests on it; other cells show no tip.
void CProjectListView::OnMotion(wxMouseEvent& event) {
  event.Skip();
  wxWindow* rows = static_cast<wxWindow*>(event.GetEventObject());
  int flags = 0;
  const long row = m_control->HitTest(event.GetPosition(), flags);
  const int column = ColumnAt(rows, event.GetPosition().x);
  wxString cut;
  if (row >= 0 && column >= 0) {
    const wxString text = m_control->GetItemText(row, column);
    // The cell's own padding takes about a character on each side.
    const int room =
        m_control->GetColumnWidth(column) - 2 * m_control->GetCharWidth();
    if (m_control->GetTextExtent(text).GetWidth() > room) cut = text;
  }
  if (cut.empty()) {
    if (rows->GetToolTip() != nullptr) rows->UnsetToolTip();
  } else if (rows->GetToolTipText() != cut) {
    rows->SetToolTip(cut);
  }
}

void CProjectListView::OnProjectListChanged(const ProjectListChange& change) {
  if (wxIsMainThread()) {
    if (m_showing) return;  // the view's own selection, read back
    if (!m_resyncPending && ApplyAtOnce(change)) return;
  }
  if (m_resyncPending.exchange(true)) return;  // one resync serves them all
  PostToGuiThread([this, alive = m_alive] {
    if (*alive) Resync();
  });
}

bool CProjectListView::ApplyAtOnce(const ProjectListChange& change) {
  const int shown = m_control->GetItemCount();
  switch (change.kind) {
    case ProjectListChange::Inserted:
      if (change.row < 0 || change.row > shown) return false;
      ShowRow(change.row, true);
      break;
    case ProjectListChange::Removed:
      if (change.row < 0 || change.row >= shown) return false;
      m_control->DeleteItem(change.row);
      break;
    case ProjectListChange::Updated:
      if (change.row < 0 || change.row >= shown) return false;
      ShowRow(change.row, false);
      break;
    case ProjectListChange::Selection:
      ShowSelection();
      break;
    default:
      return false;
  }
  // Another thread may have changed the rows meanwhile.
  if (m_control->GetItemCount() != m_list.Count()) return false;
  if (change.kind != ProjectListChange::Selection) ShowSelection();
  return true;
}

void CProjectListView::ShowRow(int index, bool insert) {
  const ProjectRow row = m_list.Row(index);
  const auto cells = Cells(row);
  CFlagScope showing(m_showing);
  if (insert) m_control->InsertItem(index, wxString::FromUTF8(*cells[0]));
  for (int column = 0; column < kColumnCount; ++column) {
    m_control->SetItem(index, column, wxString::FromUTF8(*cells[column]));
  }
}

void CProjectListView::ShowSelection() {
  CFlagScope showing(m_showing);
  const int count = m_control->GetItemCount();
  for (int i = 0; i < count; ++i) {
    m_control->SetItemState(i, m_list.IsSelected(i) ? wxLIST_STATE_SELECTED : 0,
                            wxLIST_STATE_SELECTED);
  }
  if (m_handlers.onRowCount && count != m_shownRows) {
    m_shownRows = count;
    m_handlers.onRowCount(count);
  }
}

void CProjectListView::Resync() {
  m_resyncPending = false;
  const std::vector<ProjectRow> rows = m_list.Rows();
  {
    CFlagScope showing(m_showing);
    m_control->Freeze();
    m_control->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
      const long index = static_cast<long>(i);
      const auto cells = Cells(rows[i]);
      m_control->InsertItem(index, wxString::FromUTF8(*cells[0]));
      for (int column = 1; column < kColumnCount; ++column) {
        m_control->SetItem(index, column, wxString::FromUTF8(*cells[column]));
      }
    }
    m_control->Thaw();
  }
  ShowSelection();
}

void CProjectListView::ReadSelection(int markedRow) {
  const int count = m_control->GetItemCount();
  if (count != m_list.Count()) return;  // a resync is on its way
  CFlagScope showing(m_showing);
  for (int i = 0; i < count; ++i) {
    const bool selected =
        m_control->GetItemState(i, wxLIST_STATE_SELECTED) != 0;
    if (m_list.IsSelected(i) != selected) m_list.SetSelected(i, selected);
  }
  if (markedRow >= 0) m_list.SetSelectionMark(markedRow);
}

void CProjectListView::OnSelectionEvent(wxListEvent& event) {
  event.Skip();
  if (m_showing) return;
  const bool selected = event.GetEventType() == wxEVT_LIST_ITEM_SELECTED;
  ReadSelection(selected ? static_cast<int>(event.GetIndex()) : -1);
}

int CProjectListView::HitRow(wxMouseEvent& event) const {
  int flags = 0;
  return static_cast<int>(m_control->HitTest(event.GetPosition(), flags));
}

void CProjectListView::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (HitRow(event) < 0) m_list.SetSelectionMark(-1);
}

void CProjectListView::OnRightUp(wxMouseEvent& event) {
  event.Skip();
  if (HitRow(event) < 0) m_list.SetSelectionMark(-1);
  if (m_list.HasSelectionMark() && m_handlers.onContextMenu) {
    m_handlers.onContextMenu();
  }
}

}  // namespace ostrel
