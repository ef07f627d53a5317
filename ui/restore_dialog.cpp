// The dialog mirrors the model: its rows are the model's rows, and a row
// the person selects becomes the model's selection mark, which every
// command reads.
#include "ui/restore_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/versions/version_restore.h"
#include "ui/gui_thread.h"
#include "ui/list_rows_window.h"
#include "ui/restore_changes_line.h"
#include "ui/restore_dialog_template.h"
#include "ui/window_ref.h"
#include "ui/wx_text.h"

namespace ostrel {
namespace {

namespace id = restore_id;

struct Column {
  const char* header;
  int width;  // pixels
};
constexpr Column kColumns[] = {
    {"#", 40}, {"Backup Name", 100}, {"Backup Time", 205}};

struct Tip {
  int id;
  const char* text;
};
constexpr Tip kTips[] = {
    {id::kExplore, "Explore selected backup as Double Click on any backup."},
    {id::kRefresh, "Update backups list."},
    {id::kRestore, "Restore selected backup."},
    {id::kCleanup, "Check to clear the project folder before restore."},
    {id::kRestoreThenDelete,
     "Restore the selected backup then delete all versions."},
    {id::kDeleteAll, "Delete this project's backup folder and settings."},
    {id::kSetActive,
     "Set the backup and get ready to restore it but do not restore it."},
    {id::kList, "Double click on the item to explore."},
};

// The buttons that start work, off while a worker runs.
constexpr int kWorkCommands[] = {id::kRefresh, id::kRestore,
                                 id::kRestoreThenDelete, id::kDeleteAll,
                                 id::kSetActive};

std::string Caption(const CRestoreModel& model) {
  // A hot sequence shows one dialog per project: the caption says which.
  std::string caption = RestoreDialogTemplate().caption;
  if (model.Hot()) caption += " - " + model.m_strTitle;
  return caption;
}

}  // namespace

CRestoreDlg::CRestoreDlg(wxWindow* parent, const RestoreDialogHost& host,
                         bool hot)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(RestoreDialogTemplate())),
      // The dialog is modal: the progress window must be its own to take
      // the Stop button's clicks, and keeps the dialog still meanwhile.
      m_progress(this),
      m_model(host, m_progress, hot, ToRef(this)) {
  BuildDialogControls(this, RestoreDialogTemplate());
  SetTitle(FromUtf8(Caption(m_model)));
  m_list = wxStaticCast(FindWindow(id::kList), wxListCtrl);
  m_changes = std::make_unique<CRestoreChangesLine>(
      wxStaticCast(FindWindow(id::kChanges), wxStaticText));
  SetUpList();
  AddTips();
  BindControls();

  m_model.Initialise();
  wxStaticCast(FindWindow(id::kCleanup), wxCheckBox)
      ->SetValue(m_model.Cleanup());
  if (hot) FindWindow(id::kSetActive)->Enable(false);
  ShowRows();
  m_model.SetObserver(this);
  CentreOnParent();
}

CRestoreDlg::~CRestoreDlg() {
  *m_alive = false;
  m_model.SetObserver(nullptr);
  // Closing is refused while a worker runs, so one still running here is
  // only ending.
  if (m_worker.joinable()) m_worker.join();
  m_changes.reset();
}

void CRestoreDlg::SetUpList() {
  // Rows come in index order, which is the order of column 0.
  m_list->SetWindowStyleFlag(m_list->GetWindowStyleFlag() | wxLC_HRULES |
                             wxLC_VRULES | wxLC_NO_SORT_HEADER);
  for (std::size_t i = 0; i < std::size(kColumns); ++i) {
    m_list->InsertColumn(static_cast<long>(i), kColumns[i].header,
                         wxLIST_FORMAT_LEFT, kColumns[i].width);
  }
}

// Widths follow the text, so a larger desktop font cuts nothing: the number
// and the time as wide as their widest text, and the name, which a person
// reads first, takes the rest.
void CRestoreDlg::FitColumns(const std::vector<BackupRow>& rows) {
  // A cell's text has padding on both sides.
  const int padding = m_list->GetCharWidth() * 2;
  int number = m_list->GetTextExtent(kColumns[0].header).x;
  int time = m_list->GetTextExtent(kColumns[2].header).x;
  for (const BackupRow& row : rows) {
    number = std::max(number, m_list->GetTextExtent(FromUtf8(row.number)).x);
    time = std::max(time, m_list->GetTextExtent(FromUtf8(row.time)).x);
  }
  number = std::max(kColumns[0].width, number + padding);
  time += padding;
  // Room is left for the scroll bar that more rows than fit bring, so a
  // long list never needs a sideways one.
  const int width = m_list->GetClientSize().GetWidth() -
                    wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
  const int name = std::max(kColumns[1].width, width - number - time);
  m_list->SetColumnWidth(0, number);
  m_list->SetColumnWidth(1, name);
  m_list->SetColumnWidth(2, time);
}

void CRestoreDlg::AddTips() {
  for (const Tip& tip : kTips)
    m_balloon.AddTool(FindWindow(tip.id), FromUtf8(tip.text));
}

void CRestoreDlg::BindControls() {
  m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    m_model.SetSelectionMark(static_cast<int>(event.GetIndex()));
    ShowChanges();
  });
  // Ctrl+Space takes the selection off the only selected row; a row that
  // no longer looks selected must not stay the one the commands act on.
  m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
    if (m_list->GetSelectedItemCount() > 0) return;
    m_model.SetSelectionMark(-1);
    ShowChanges();
  });
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [this](wxListEvent&) { m_model.ExploreBackup(); });
  wxWindow* rows = ListRowsWindow(m_list);
  rows->Bind(wxEVT_LEFT_DOWN, &CRestoreDlg::OnRowsClick, this);
  rows->Bind(wxEVT_RIGHT_DOWN, &CRestoreDlg::OnRowsClick, this);

  auto onButton = [this](int control, std::function<void()> command) {
    Bind(
        wxEVT_BUTTON, [command](wxCommandEvent&) { command(); }, control);
  };
  onButton(id::kExplore, [this] { m_model.ExploreBackup(); });
  onButton(id::kRefresh, [this] { m_model.FillBackupList(); });
  onButton(id::kRestore,
           [this] { StartWorker([this] { m_model.RestoreSelected(); }); });
  onButton(id::kRestoreThenDelete, [this] {
    StartWorker([this] { m_model.RunRestoreThenDelete(m_pauses); });
  });
  onButton(id::kDeleteAll,
           [this] { StartWorker([this] { m_model.RunDeleteAll(m_pauses); }); });
  onButton(id::kSetActive, [this] {
    if (!Working()) m_model.SetActive();
  });
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent& event) {
        m_model.SetCleanup(event.IsChecked());
        ShowChanges();
      },
      id::kCleanup);
  Bind(wxEVT_CHAR_HOOK, &CRestoreDlg::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CRestoreDlg::OnClose, this);
}

void CRestoreDlg::ShowRows() {
  m_list->DeleteAllItems();
  const std::vector<BackupRow> rows = m_model.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const long row =
        m_list->InsertItem(static_cast<long>(i), FromUtf8(rows[i].number));
    m_list->SetItem(row, 1, FromUtf8(rows[i].name));
    m_list->SetItem(row, 2, FromUtf8(rows[i].time));
  }
  FitColumns(rows);
  ShowChanges();
}

void CRestoreDlg::ShowChanges() {
  const int row = m_model.SelectionMark();
  const std::vector<BackupRow> rows = m_model.Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    m_changes->ShowNoSelection();
    return;
  }
  m_changes->Compare(
      {m_model.m_strFormat, m_model.m_strArchiver, m_model.m_strBackupPath,
       rows[static_cast<std::size_t>(row)].name, m_model.m_strProjectPath},
      m_model.Cleanup());
}

void CRestoreDlg::EnableCommands(bool enable) {
  for (int control : kWorkCommands) {
    // Set Active stays off for the whole of a hot sequence.
    const bool on = enable && !(control == id::kSetActive && m_model.Hot());
    FindWindow(control)->Enable(on);
  }
}

void CRestoreDlg::StartWorker(std::function<void()> work) {
  if (Working()) return;
  EnableCommands(false);
  m_worker = std::thread([this, work = std::move(work), alive = m_alive] {
    work();
    PostToGuiThread([this, alive] {
      if (*alive) EndWorker();
    });
  });
}

void CRestoreDlg::EndWorker() {
  m_worker.join();
  EnableCommands(true);
  // What the restore wrote may change what the next one would.
  ShowChanges();
  if (m_bCloseRequested) CloseAsOk();
}

void CRestoreDlg::CloseAsOk() {
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    Hide();
  }
}

// A click beside the rows selects nothing: no row is then selected, and
// none looks selected either.
void CRestoreDlg::OnRowsClick(wxMouseEvent& event) {
  event.Skip();
  int flags = 0;
  if (m_list->HitTest(event.GetPosition(), flags) >= 0) return;
  m_model.SetSelectionMark(-1);
  const long selected =
      m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (selected >= 0) m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  ShowChanges();
}

bool CRestoreDlg::HasListFocus() const {
  // The rows take the focus in a window of their own inside the list.
  const wxWindow* focus = FindFocus();
  return focus != nullptr && (focus == m_list || focus->GetParent() == m_list);
}

// GTK's dialogs know no Escape and no default button of their own in a
// list: Escape closes as the close box does, and Enter in the list runs
// Set Active as it does elsewhere in the dialog.
void CRestoreDlg::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_ESCAPE) {
    Close();
    return;
  }
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && HasListFocus()) {
    wxWindow* setActive = FindWindow(id::kSetActive);
    if (setActive->IsEnabled()) {
      wxCommandEvent press(wxEVT_BUTTON, id::kSetActive);
      press.SetEventObject(setActive);
      setActive->GetEventHandler()->ProcessEvent(press);
    }
    return;
  }
  event.Skip();
}

void CRestoreDlg::OnClose(wxCloseEvent& event) {
  // The worker still uses the dialog and its progress window.
  if (Working() && event.CanVeto()) {
    event.Veto();
    return;
  }
  event.Skip();
}

void CRestoreDlg::OnBackupListChanged() {
  PostToGuiThread([this, alive = m_alive] {
    if (*alive) ShowRows();
  });
}

void CRestoreDlg::OnCloseRequested() {
  PostToGuiThread([this, alive = m_alive] {
    if (!*alive) return;
    m_bCloseRequested = true;
    // A worker's request waits for the worker's end.
    if (!Working()) CloseAsOk();
  });
}

}  // namespace ostrel
