// The Restore dialog over "Site" with real versions on disk (folders and
// archives packed by 7zz), worked as a person works it: rows selected in
// the list control, clicks beside the rows on the rows' own window, the
// buttons pressed, Cleanup toggled, Enter and Escape typed, and the
// questions answered as they come. What it shows, what it writes to the
// project folder and the settings, and when it closes.
#include "ui/restore_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/hot_mode.h"
#include "commands/restore_change_summary.h"
#include "tests/commands/restore_model_fixture.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/progress_window.h"
#include "ui/restore_changes_line.h"
#include "ui/restore_dialog_template.h"
#include "ui/wx_ui.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;
namespace id = restore_id;

using RestoreDialogPtr = std::unique_ptr<CRestoreDlg, DialogCloser>;

// The project folder as the fixture makes it.
constexpr char kProjectAtStart[] =
    "Debug/\nDebug/main.obj=o\nmain.cpp=int main() {}\nreadme.txt=r\n"
    "sub/\nsub/notes.txt=n\nsub/util.cpp=u\n";

// The buttons that start work.
constexpr int kWorkButtons[] = {id::kRefresh, id::kRestore,
                                id::kRestoreThenDelete, id::kDeleteAll,
                                id::kSetActive};

constexpr char kRestoreComplete[] =
    "Restore...|Restore operation is complete.\n";
constexpr char kCleanupQuestion[] =
    "Restore Selection & Delete All|Are you sure you want to restore selected "
    "backup\n";
constexpr char kReplaceQuestion[] =
    "Restore Selection & Delete All|Are you sure you want to replace project "
    "files that have same name in the selected backup\n";

wxListCtrl* List(wxWindow& dialog) {
  return wxStaticCast(dialog.FindWindow(id::kList), wxListCtrl);
}

// The list as lines "number|name|time".
std::vector<std::string> ListedRows(wxWindow& dialog) {
  wxListCtrl* list = List(dialog);
  std::vector<std::string> rows;
  for (long row = 0; row < list->GetItemCount(); ++row) {
    rows.push_back(Utf8(list->GetItemText(row, 0)) + "|" +
                   Utf8(list->GetItemText(row, 1)) + "|" +
                   Utf8(list->GetItemText(row, 2)));
  }
  return rows;
}

// The cells whose text is wider than their column, as "row:column", and
// "sideways" when the columns together are wider than the list.
std::vector<std::string> CutCells(wxWindow& dialog) {
  wxListCtrl* list = List(dialog);
  std::vector<std::string> cut;
  int total = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    const int width = list->GetColumnWidth(column);
    total += width;
    for (long row = 0; row < list->GetItemCount(); ++row) {
      if (list->GetTextExtent(list->GetItemText(row, column)).x >= width)
        cut.push_back(std::to_string(row) + ":" + std::to_string(column));
    }
  }
  if (total > list->GetClientSize().x) cut.push_back("sideways");
  return cut;
}

// The rows that look selected.
std::vector<long> SelectedRows(wxWindow& dialog) {
  wxListCtrl* list = List(dialog);
  std::vector<long> rows;
  for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
       row >= 0;
       row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(row);
  return rows;
}

// Selects `row` through the list control, which tells its owner as the
// toolkit does.
void SelectRow(wxWindow& dialog, long row) {
  List(dialog)->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// GTK's list draws its rows in the taller of its two child windows, which
// takes the clicks and the focus.
wxWindow* RowsWindow(wxWindow& dialog) {
  wxWindow* rows = List(dialog);
  int height = -1;
  for (wxWindow* child : List(dialog)->GetChildren()) {
    if (child->GetSize().y > height) {
      height = child->GetSize().y;
      rows = child;
    }
  }
  return rows;
}

// A double click on `row` in the rows' window.
void DoubleClickRow(wxWindow& dialog, long row) {
  wxRect rect;
  ASSERT_TRUE(List(dialog)->GetItemRect(row, rect));
  wxWindow* rows = RowsWindow(dialog);
  // The item's rectangle counts the header; the rows' window does not.
  const wxPoint at(rect.x + 10, rect.y + rect.height / 2 -
                                    (List(dialog)->GetClientSize().y -
                                     rows->GetClientSize().y));
  for (wxEventType type :
       {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.SetPosition(at);
    click.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(click);
  }
}

// A click on the rows' window below the last row.
void ClickBesideRows(wxWindow& dialog, wxEventType down = wxEVT_LEFT_DOWN) {
  wxListCtrl* list = List(dialog);
  wxWindow* rows = RowsWindow(dialog);
  const wxPoint below(10, rows->GetClientSize().y - 4);
  int flags = 0;
  ASSERT_EQ(list->HitTest(below, flags), wxNOT_FOUND)
      << "the list has no room below its rows";
  const wxEventType up =
      down == wxEVT_RIGHT_DOWN ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP;
  for (wxEventType type : {down, up}) {
    wxMouseEvent click(type);
    click.SetPosition(below);
    click.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(click);
  }
}

wxCheckBox* CleanupBox(wxWindow& dialog) {
  return wxStaticCast(dialog.FindWindow(id::kCleanup), wxCheckBox);
}

void SetCleanupBox(wxWindow& dialog, bool cleanup) {
  if (CleanupBox(dialog)->GetValue() != cleanup)
    ToggleCheckBox(dialog, id::kCleanup);
}

void PressKey(wxWindow& dialog, int key) {
  wxKeyEvent press(wxEVT_CHAR_HOOK);
  press.m_keyCode = key;
  press.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(press);
}

// `key` typed on the keyboard while the rows have the focus.
void TypeInList(wxWindow& dialog, int key, int modifiers = wxMOD_NONE) {
  wxWindow* rows = RowsWindow(dialog);
  rows->SetFocus();
  wxUIActionSimulator keyboard;
  keyboard.MouseMove(rows->GetScreenRect().GetPosition() + wxPoint(4, 4));
  PumpFor(50ms);
  keyboard.Char(key, modifiers);
  PumpFor(100ms);
}

// The work buttons that are on by themselves (their dialog may be off
// while a progress window shows over it).
std::vector<int> WorkButtonsOn(wxWindow& dialog) {
  std::vector<int> on;
  for (int button : kWorkButtons)
    if (dialog.FindWindow(button)->IsThisEnabled()) on.push_back(button);
  return on;
}

// The line of changes once its comparison has settled, with the line
// breaks its wrapping put in place of blanks taken out again. Meanwhile it
// may only say that it is comparing, or already what it settles on: a
// result about an earlier choice is never shown.
std::string SettledChanges(CRestoreDlg& dialog) {
  std::vector<std::string> meanwhile;
  EXPECT_TRUE(PumpUntil([&] {
    if (!dialog.ChangesLine().Comparing()) return true;
    meanwhile.push_back(dialog.ChangesLine().Text());
    return false;
  }));
  const std::string settled = dialog.ChangesLine().Text();
  for (const std::string& text : meanwhile) {
    if (text != kChangesComparing) EXPECT_EQ(text, settled);
  }
  std::string text = settled;
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string EventOf(CProgressWindow& window) {
  return Utf8(
      wxStaticCast(window.FindWindow(CProgressWindow::kEventId), wxStaticText)
          ->GetLabel());
}

void PressStop(CProgressWindow& window) {
  wxWindow* stop = window.FindWindow(CProgressWindow::kStopId);
  ASSERT_TRUE(stop->IsEnabled()) << "Stop is not offered";
  wxCommandEvent press(wxEVT_BUTTON, CProgressWindow::kStopId);
  press.SetEventObject(stop);
  stop->GetEventHandler()->ProcessEvent(press);
}

void SetTime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class RestoreDialogTest : public RestoreTest {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Ostrel", wxPoint(100, 80),
                          wxSize(700, 450));
    m_frame->Show();
  }
  void TearDown() override {
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
    m_frame->Destroy();
    PumpFor(20ms);
  }

  RestoreDialogPtr MakeDialog(bool hot = false) {
    auto dialog = RestoreDialogPtr(new CRestoreDlg(
        m_frame,
        {m_wxUi, m_model.m_active, *m_model.m_pRegistry, m_model.m_hotMode},
        hot));
    dialog->SetDeletionPauses(kNoPauses);
    return dialog;
  }
  // Shows the dialog modally, runs `act` in it, and gives its result.
  static int Run(CRestoreDlg& dialog,
                 const std::function<void(wxDialog&)>& act) {
    Dialogs().ExpectShown(act);
    return dialog.ShowModal();
  }

  // The next message box is answered with `reply`; its caption and text
  // join m_boxes as "caption|text" lines, and its owner must be `owner`.
  void ExpectBox(int reply, wxWindow* owner) {
    Dialogs().Expect(reply, [this, owner](wxDialog& box) {
      auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      ASSERT_NE(message, nullptr) << "not a message box";
      m_boxes += Utf8(message->GetCaption()) + "|" +
                 Utf8(message->GetMessage()) + "\n";
      EXPECT_EQ(box.GetParent(), owner);
    });
  }

  // The project folder and the backup folder as the fixture first made
  // them, and "Site" active again.
  void StartAfresh() {
    std::filesystem::remove_all(m_tree.Path("work"));
    std::filesystem::remove_all(m_tree.Path("bak"));
    m_tree.Make(
        "work/main.cpp=int main() {}\nwork/sub/util.cpp=u\n"
        "work/sub/notes.txt=n\nwork/readme.txt=r\nwork/Debug/main.obj=o\n"
        "bak/");
    m_tree.Write("bak/Exclusions.ini", SiteExclusions({}));
    m_model.m_active.SetProject({"03", "Site", Work(), Bak()});
  }

  // "Cleanup" in the settings file: `line` in place of "Cleanup=0\n".
  void SetCleanupLine(const std::string& line) {
    std::string text = SettingsText();
    const std::size_t at = text.find("Cleanup=0\n");
    ASSERT_NE(at, std::string::npos);
    SetSettings(text.replace(at, 10, line));
  }

  WxUi m_wxUi;
  wxFrame* m_frame = nullptr;
  std::string m_boxes;
};

// Rows padded by the count, names and times from the file, a gap as an
// empty row, every text whole in its column; the Cleanup box as the file's
// key has it; hot mode names the project in the caption and keeps Set
// Active off. No row starts selected.
TEST_F(RestoreDialogTest, OpensWithTheVersionsAndTheFilesCleanupKey) {
  struct Case {
    const char* what;
    std::vector<Version> versions;
    int listed;
    const char* cleanupLine;
    bool hot;
    std::vector<std::string> rows;
    bool cleanup;
    const char* caption;
  };
  const std::string one = VersionName(1) + "|Sunday  01/02/2026  10:01:00";
  const std::string two = VersionName(2) + "|Sunday  01/02/2026  10:02:00";
  const std::string three = VersionName(3) + "|Sunday  01/02/2026  10:03:00";
  const Case cases[] = {
      {"three versions, Cleanup on",
       {{1, "a=1"}, {2, "a=2"}, {3, "a=3"}},
       -1,
       "Cleanup=1\n",
       false,
       {"01|" + one, "02|" + two, "03|" + three},
       true,
       " Restore"},
      {"a gap, Cleanup off, hot",
       {{1, "a=1"}, {3, "a=3"}},
       3,
       "Cleanup=0\n",
       true,
       {"01|" + one, "02||", "03|" + three},
       false,
       " Restore - Site"},
      {"one version, no Cleanup key",
       {{1, "a=1"}},
       -1,
       "",
       false,
       {"01|" + one},
       false,
       " Restore"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseVersions("Folders", c.versions, c.listed);
    SetCleanupLine(c.cleanupLine);
    RestoreDialogPtr dialog = MakeDialog(c.hot);
    EXPECT_EQ(ListedRows(*dialog), c.rows);
    EXPECT_TRUE(CutCells(*dialog).empty())
        << ::testing::PrintToString(CutCells(*dialog));
    EXPECT_TRUE(SelectedRows(*dialog).empty());
    EXPECT_EQ(dialog->Model().SelectionMark(), -1);
    EXPECT_EQ(CleanupBox(*dialog)->GetValue(), c.cleanup);
    EXPECT_EQ(Utf8(dialog->GetTitle()), c.caption);
    EXPECT_EQ(dialog->FindWindow(id::kSetActive)->IsThisEnabled(), !c.hot);
    EXPECT_EQ(dialog->ChangesLine().Text(), kChangesNoSelection);
  }
}

// Restore asks the question that fits Cleanup (without a selected row it
// says error 11 instead); Yes restores (Cleanup leaves exactly the version,
// without it the project's other files stay) and says so, No changes
// nothing. Either way the box's state is written as the file's "Cleanup".
// The dialog stays open, except in hot mode.
TEST_F(RestoreDialogTest, RestoreAsksThenRestoresTheSelectedVersion) {
  constexpr char kVersion[] = "main.cpp=v2\nsub/\nsub/new.txt=n\n";
  constexpr char kWithCleanup[] = "main.cpp=v2\nsub/\nsub/new.txt=n\n";
  constexpr char kWithoutCleanup[] =
      "Debug/\nDebug/main.obj=o\nmain.cpp=v2\nreadme.txt=r\nsub/\n"
      "sub/new.txt=n\nsub/notes.txt=n\nsub/util.cpp=u\n";
  struct Case {
    const char* format;
    int row;  // -1: none selected
    bool cleanup;
    int reply;  // to the question
    bool hot;
    const char* project;
    std::string boxes;
  };
  const std::string yes = kRestoreComplete;
  const Case cases[] = {
      {"Folders", 1, true, wxID_YES, false, kWithCleanup,
       kCleanupQuestion + yes},
      {"Folders", 1, false, wxID_YES, false, kWithoutCleanup,
       kReplaceQuestion + yes},
      {"Folders", 1, true, wxID_NO, false, kProjectAtStart, kCleanupQuestion},
      {"7-Zip", 1, true, wxID_YES, false, kWithCleanup, kCleanupQuestion + yes},
      {"7-Zip", 1, false, wxID_YES, false, kWithoutCleanup,
       kReplaceQuestion + yes},
      {"7-Zip", 1, false, wxID_NO, false, kProjectAtStart, kReplaceQuestion},
      {"Folders", 1, false, wxID_YES, true, kWithoutCleanup,
       kReplaceQuestion + yes},
      {"7-Zip", 1, true, wxID_NO, true, kProjectAtStart, kCleanupQuestion},
      {"Folders", -1, true, wxID_OK, false, kProjectAtStart, kError11},
      {"Folders", -1, false, wxID_OK, true, kProjectAtStart, kError11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.row < 0 ? " unselected" : "") +
                 (c.cleanup ? " cleanup" : "") +
                 (c.reply == wxID_NO ? " no" : "") + (c.hot ? " hot" : ""));
    StartAfresh();
    UseVersions(c.format, {{1, "main.cpp=v1\n"}, {2, kVersion}});
    // The file holds the other state, so the written key is the box's.
    SetCleanupLine(c.cleanup ? "Cleanup=0\n" : "Cleanup=1\n");
    m_boxes.clear();
    RestoreDialogPtr dialog = MakeDialog(c.hot);
    const int result = Run(*dialog, [&](wxDialog& shown) {
      if (c.row >= 0) SelectRow(shown, c.row);
      ToggleCheckBox(shown, id::kCleanup);
      ASSERT_EQ(CleanupBox(shown)->GetValue(), c.cleanup);
      ExpectBox(c.reply, &shown);
      if (c.reply == wxID_YES) ExpectBox(wxID_OK, &shown);
      PressButton(shown, id::kRestore);
      ASSERT_TRUE(PumpUntil([&] { return !dialog->Working(); }, 60s));
      PumpOnce();
      EXPECT_EQ(shown.IsModal(), !c.hot);
      if (shown.IsModal()) shown.Close();
    });
    EXPECT_EQ(result, c.hot ? wxID_OK : wxID_CANCEL);
    EXPECT_EQ(m_boxes, c.boxes);
    EXPECT_EQ(ProjectTree(), c.project);
    EXPECT_EQ(CleanupKey(), c.cleanup ? "1" : "0");
  }
}

// Explore with no row selected, or after the selection was taken away
// (a click beside the rows, Ctrl+Space on the selected row), says error 11,
// and the line asks for a selection; an archive that is gone says 38, by
// the button and by a double click on its row. Each box belongs to the
// dialog, which stays open.
TEST_F(RestoreDialogTest, ExploreWithoutASelectionOrAVersionSaysWhy) {
  struct Way {
    const char* what;
    std::function<void(wxWindow&)> unselect;
  };
  const Way ways[] = {
      {"left click beside the rows",
       [](wxWindow& shown) { ClickBesideRows(shown); }},
      {"right click beside the rows",
       [](wxWindow& shown) { ClickBesideRows(shown, wxEVT_RIGHT_DOWN); }},
      {"Ctrl+Space on the selected row",
       [](wxWindow& shown) { TypeInList(shown, WXK_SPACE, wxMOD_CONTROL); }},
  };
  UseVersions("Folders", {{1, "a=1"}, {2, "a=2"}});
  RestoreDialogPtr dialog = MakeDialog();
  int result = Run(*dialog, [&](wxDialog& shown) {
    ExpectBox(wxID_OK, &shown);
    PressButton(shown, id::kExplore);
    EXPECT_EQ(m_boxes, kError11);

    for (const Way& way : ways) {
      SCOPED_TRACE(way.what);
      m_boxes.clear();
      SelectRow(shown, 1);
      EXPECT_EQ(dialog->Model().SelectionMark(), 1);
      EXPECT_EQ(SelectedRows(shown), std::vector<long>{1});
      way.unselect(shown);
      EXPECT_EQ(dialog->Model().SelectionMark(), -1);
      EXPECT_TRUE(SelectedRows(shown).empty());
      EXPECT_EQ(SettledChanges(*dialog), kChangesNoSelection);
      ExpectBox(wxID_OK, &shown);
      PressButton(shown, id::kExplore);
      EXPECT_EQ(m_boxes, kError11);
    }
    EXPECT_TRUE(shown.IsModal());
    PressKey(shown, WXK_ESCAPE);
  });
  EXPECT_EQ(result, wxID_CANCEL);

  m_boxes.clear();
  UseVersions("7-Zip", {{1, "a=1"}});
  ASSERT_TRUE(std::filesystem::remove(Bak() + VersionName(1) + ".7z"));
  dialog = MakeDialog();
  result = Run(*dialog, [&](wxDialog& shown) {
    SelectRow(shown, 0);
    ExpectBox(wxID_OK, &shown);
    PressButton(shown, id::kExplore);
    ExpectBox(wxID_OK, &shown);
    DoubleClickRow(shown, 0);
    EXPECT_TRUE(shown.IsModal());
    shown.Close();
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(m_boxes, kError38 + kError38);
}

// Refresh reads the index again: the rows as the file now has them, no
// row selected, and the line asks for a selection.
TEST_F(RestoreDialogTest, RefreshShowsTheIndexAsItIsNow) {
  UseVersions("Folders", {{1, "a=1"}, {2, "a=2"}});
  RestoreDialogPtr dialog = MakeDialog();
  dialog->Show();
  PumpFor(150ms);
  SelectRow(*dialog, 1);
  SettledChanges(*dialog);

  UseVersions("Folders", {{1, "a=1"}, {2, "a=2"}, {3, "a=3"}});
  PressButton(*dialog, id::kRefresh);
  PumpFor(20ms);
  EXPECT_EQ(ListedRows(*dialog).size(), 3u);
  EXPECT_EQ(ListedRows(*dialog).back(),
            "03|" + VersionName(3) + "|Sunday  01/02/2026  10:03:00");
  EXPECT_TRUE(SelectedRows(*dialog).empty());
  EXPECT_EQ(dialog->Model().SelectionMark(), -1);
  EXPECT_EQ(SettledChanges(*dialog), kChangesNoSelection);
}

// Set Active, by its button or by Enter in the list, makes the selected
// version the window's active version with the box's Cleanup and closes
// the dialog with OK. Without a selection it says error 11 and stays; in
// hot mode Enter does nothing.
TEST_F(RestoreDialogTest, SetActiveMakesTheVersionActiveAndCloses) {
  struct Case {
    const char* what;
    const char* format;
    int row;
    bool cleanup;
    bool byEnter;
    bool hot;
    int result;
    RestoreMode mode;
    const char* label;
    const char* boxes;
  };
  const Case cases[] = {
      {"button, Cleanup", "Folders", 1, true, false, false, wxID_OK,
       RestoreMode::WithCleanup, "Restore (C) Backup (00002)", ""},
      {"Enter, no Cleanup", "Folders", 0, false, true, false, wxID_OK,
       RestoreMode::WithoutCleanup, "Restore Backup (00001)", ""},
      {"7-Zip by Enter", "7-Zip", 1, false, true, false, wxID_OK,
       RestoreMode::WithoutCleanup, "Restore Backup (00002)", ""},
      {"no selection", "Folders", -1, true, false, false, wxID_CANCEL,
       RestoreMode::NoVersion, "Restore", kError11.c_str()},
      {"Enter in hot mode", "Folders", 1, true, true, true, wxID_CANCEL,
       RestoreMode::NoVersion, "Restore", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_model.m_active.SetVersion({});
    m_model.m_active.m_restoreMode = RestoreMode::NoVersion;
    m_model.m_active.SetRestoreButtonText("Restore");
    m_boxes.clear();
    UseVersions(c.format, {{1, "a=1"}, {2, "a=2"}});
    RestoreDialogPtr dialog = MakeDialog(c.hot);
    const int result = Run(*dialog, [&](wxDialog& shown) {
      if (c.row >= 0) SelectRow(shown, c.row);
      SetCleanupBox(shown, c.cleanup);
      if (c.boxes[0] != '\0') ExpectBox(wxID_OK, &shown);
      if (c.byEnter)
        TypeInList(shown, WXK_RETURN);
      else
        PressButton(shown, id::kSetActive);
      PumpFor(20ms);
      if (shown.IsModal()) shown.Close();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m_boxes, c.boxes);
    EXPECT_EQ(m_model.m_active.m_restoreMode, c.mode);
    EXPECT_EQ(m_model.m_active.RestoreButtonText(), c.label);
    const ActiveVersion version = m_model.m_active.Version();
    if (c.mode == RestoreMode::NoVersion) {
      EXPECT_EQ(version.m_strRestoreSource, "");
      continue;
    }
    EXPECT_EQ(version.m_strRestoreSource, Bak() + VersionName(c.row + 1));
    EXPECT_EQ(version.m_strRestoreTarget, Work());
    EXPECT_EQ(version.m_strRestoreCommand.empty(),
              std::string(c.format) == "Folders");
    EXPECT_EQ(CleanupKey(), c.cleanup ? "1" : "0");
  }
}

// Restore Then Delete and Delete All, each agreed to: the versions go, the
// dialog closes with OK. A Stop pressed in the progress window while the
// versions are being deleted keeps every version and leaves the dialog
// open. A hot dialog closes after Delete All whatever became of it, keeps
// Set Active off when it stays, and its Stop, reading "Stop Hot", ends the
// hot sequence.
TEST_F(RestoreDialogTest, DeletionsAskDeleteAndCloseUnlessStopped) {
  struct Case {
    const char* what;
    int button;
    bool hot;
    int reply;
    bool stop;
    const char* question;
    int result;
    std::vector<std::string> progress;
  };
  const std::vector<std::string> both = {"Restoring|Stop", "Deleting|Stop"};
  const Case cases[] = {
      {"restore then delete", id::kRestoreThenDelete, false, wxID_YES, false,
       kRestoreThenDeleteQuestion, wxID_OK, both},
      {"restore then delete, stopped", id::kRestoreThenDelete, false, wxID_YES,
       true, kRestoreThenDeleteQuestion, wxID_CANCEL, both},
      {"restore then delete, declined",
       id::kRestoreThenDelete,
       false,
       wxID_NO,
       false,
       kRestoreThenDeleteQuestion,
       wxID_CANCEL,
       {}},
      {"restore then delete, stopped, hot",
       id::kRestoreThenDelete,
       true,
       wxID_YES,
       true,
       kRestoreThenDeleteQuestion,
       wxID_CANCEL,
       {"Restoring|Stop Hot", "Deleting|Stop Hot"}},
      {"delete all",
       id::kDeleteAll,
       false,
       wxID_YES,
       false,
       kDeleteAllQuestion,
       wxID_OK,
       {"Deleting|Stop"}},
      {"delete all, stopped",
       id::kDeleteAll,
       false,
       wxID_YES,
       true,
       kDeleteAllQuestion,
       wxID_CANCEL,
       {"Deleting|Stop"}},
      {"delete all, declined, hot",
       id::kDeleteAll,
       true,
       wxID_NO,
       false,
       kDeleteAllQuestion,
       wxID_OK,
       {}},
      {"delete all, stopped, hot",
       id::kDeleteAll,
       true,
       wxID_YES,
       true,
       kDeleteAllQuestion,
       wxID_OK,
       {"Deleting|Stop Hot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAfresh();
    UseVersions("Folders", {{1, "main.cpp=v1\n"}, {2, "main.cpp=v2\n"}});
    const std::string versions = Versions();
    const std::string settings = SettingsText();
    m_model.m_hotMode = c.hot ? HotMode::Restore : HotMode::None;
    m_boxes.clear();
    RestoreDialogPtr dialog = MakeDialog(c.hot);
    std::vector<std::string> shown;
    dialog->RestoreProgress().SetShowObserver([&](CProgressWindow& window) {
      const std::string event = EventOf(window);
      shown.push_back(
          event + "|" +
          Utf8(window.FindWindow(CProgressWindow::kStopId)->GetLabel()));
      if (c.stop && event == "Deleting") PressStop(window);
    });
    const int result = Run(*dialog, [&](wxDialog& modal) {
      SelectRow(modal, 1);
      ExpectBox(c.reply, &modal);
      PressButton(modal, c.button);
      ASSERT_TRUE(PumpUntil([&] { return !dialog->Working(); }, 60s));
      PumpOnce();
      EXPECT_EQ(modal.IsModal(), c.result == wxID_CANCEL);
      if (!modal.IsModal()) return;
      // Set Active stays off for the whole of a hot sequence.
      EXPECT_EQ(modal.FindWindow(id::kSetActive)->IsThisEnabled(), !c.hot);
      modal.Close();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m_boxes, c.question);
    EXPECT_EQ(shown, c.progress);
    if (!shown.empty()) {
      EXPECT_FALSE(dialog->RestoreProgress().Window()->IsShown());
    }
    EXPECT_EQ(m_model.m_hotMode == HotMode::Restore, c.hot && !c.stop);
    if (c.stop || c.reply == wxID_NO) {
      EXPECT_EQ(Versions(), versions);
      EXPECT_EQ(SettingsText(), settings);
      EXPECT_TRUE(m_model.m_active.Project().IsActive());
      continue;
    }
    if (c.button == id::kRestoreThenDelete) {
      EXPECT_EQ(Versions(), "");
      EXPECT_EQ(SectionLines(SettingsText(), "Backup Index"), "Number=0\n");
      EXPECT_TRUE(m_model.m_active.Project().IsActive());
      EXPECT_EQ(ProjectTree(),
                "Debug/\nDebug/main.obj=o\nmain.cpp=v2\nreadme.txt=r\nsub/\n"
                "sub/notes.txt=n\nsub/util.cpp=u\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists(m_tree.Path("bak")));
      EXPECT_EQ(m_model.m_pRegistry->ReadString("Site", "Delete"), "1");
      EXPECT_FALSE(m_model.m_active.Project().IsActive());
    }
  }
}

// While a restore runs (held here at its progress window's show), the
// buttons that start work are off and neither the close box nor Escape
// closes the dialog; once it has ended they are on again and Escape
// closes it.
TEST_F(RestoreDialogTest, WhileAWorkerRunsItsButtonsAreOffAndItStaysOpen) {
  UseVersions("Folders", {{1, "main.cpp=v1\n"}});
  RestoreDialogPtr dialog = MakeDialog();
  std::vector<int> onWhileWorking = {-1};
  bool modalWhileWorking = false;
  dialog->RestoreProgress().SetShowObserver([&](CProgressWindow&) {
    onWhileWorking = WorkButtonsOn(*dialog);
    dialog->Close();
    PressKey(*dialog, WXK_ESCAPE);
    // A second restore is not started: it would ask again.
    PressButton(*dialog, id::kRestore);
    modalWhileWorking = dialog->IsModal();
  });
  const int result = Run(*dialog, [&](wxDialog& shown) {
    SelectRow(shown, 0);
    ExpectBox(wxID_YES, &shown);
    ExpectBox(wxID_OK, &shown);
    PressButton(shown, id::kRestore);
    EXPECT_TRUE(dialog->Working());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Working(); }, 60s));
    PumpOnce();
    EXPECT_EQ(WorkButtonsOn(shown), std::vector<int>(std::begin(kWorkButtons),
                                                     std::end(kWorkButtons)));
    EXPECT_TRUE(shown.IsModal());
    PressKey(shown, WXK_ESCAPE);
  });
  EXPECT_TRUE(onWhileWorking.empty());
  EXPECT_TRUE(modalWhileWorking);
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(m_boxes, kReplaceQuestion + std::string(kRestoreComplete));
}

// The line under the list against a prepared project folder: a is the
// same, b differs in size, c is only in the version; the project also
// holds d and a nested folder with two files. It follows the Cleanup box
// and the selected row, keeps only the last choice when choices come
// faster than comparisons end, and asks for a selection once a click
// beside the rows took it away.
TEST_F(RestoreDialogTest, TheLineOfChangesFollowsRowAndCleanup) {
  UseVersions("Folders", {{1, "a=same\nb=old\nc=only\n"}, {2, "z=z\n"}});
  std::filesystem::remove_all(m_tree.Path("work"));
  m_tree.Make(
      "work/a=same\nwork/b=longer\nwork/d=d\nwork/x/y/e=e\n"
      "work/x/f=f\n");
  SetTime(m_tree.Path("work/a"), 1'000'000);
  SetTime(m_tree.Path("bak/" + VersionName(1) + "/a"), 1'000'000);
  SetCleanupLine("Cleanup=0\n");

  const std::string kept =
      "Restore replaces 1 file and adds 1. 1 file "
      "stays as it is.";
  const std::string cleaned =
      "Restore replaces 1 file, adds 1 and removes 3 that the backup lacks. "
      "1 file stays as it is.";
  const std::string other =
      "Restore adds 1 file and removes 5 that the "
      "backup lacks.";

  RestoreDialogPtr dialog = MakeDialog();
  dialog->Show();
  PumpFor(150ms);
  EXPECT_EQ(dialog->ChangesLine().Text(), kChangesNoSelection);

  SelectRow(*dialog, 0);
  EXPECT_EQ(dialog->ChangesLine().Text(), kChangesComparing);
  EXPECT_EQ(SettledChanges(*dialog), kept);
  ToggleCheckBox(*dialog, id::kCleanup);
  EXPECT_EQ(SettledChanges(*dialog), cleaned);
  ToggleCheckBox(*dialog, id::kCleanup);
  EXPECT_EQ(SettledChanges(*dialog), kept);

  SelectRow(*dialog, 1);
  ToggleCheckBox(*dialog, id::kCleanup);
  EXPECT_EQ(SettledChanges(*dialog), other);

  // Choices faster than the comparisons: only the last one is shown.
  SelectRow(*dialog, 0);
  ToggleCheckBox(*dialog, id::kCleanup);
  SelectRow(*dialog, 1);
  ToggleCheckBox(*dialog, id::kCleanup);
  SelectRow(*dialog, 0);
  EXPECT_EQ(SettledChanges(*dialog), cleaned);

  ClickBesideRows(*dialog);
  EXPECT_EQ(dialog->ChangesLine().Text(), kChangesNoSelection);
  // A comparison still running when the selection goes is not shown.
  SelectRow(*dialog, 1);
  ClickBesideRows(*dialog, wxEVT_RIGHT_DOWN);
  EXPECT_TRUE(SelectedRows(*dialog).empty());
  PumpFor(50ms);
  EXPECT_EQ(SettledChanges(*dialog), kChangesNoSelection);

  // What a restore wrote is compared again once it has ended.
  SelectRow(*dialog, 0);
  EXPECT_EQ(SettledChanges(*dialog), cleaned);
  ExpectBox(wxID_YES, dialog.get());
  ExpectBox(wxID_OK, dialog.get());
  PressButton(*dialog, id::kRestore);
  ASSERT_TRUE(PumpUntil([&] { return !dialog->Working(); }, 60s));
  EXPECT_EQ(SettledChanges(*dialog),
            "Restore changes nothing: the project folder holds this backup "
            "as it is.");
}

// A row that holds no version to restore (a gap in the index, a name that
// leads out of the backup folder, a version that is gone) says so, as
// Restore would, instead of counting what the backup folder itself, or
// what lies around it, holds.
TEST_F(RestoreDialogTest, ARowWithoutAVersionSaysItIsMissing) {
  UseVersions("Folders", {{1, "a=1\n"}});
  SetSettings(SiteSettings(0, "Folders", "non",
                           "[Backup Index]\nNumber=4\n1=" + VersionName(1) +
                               "\n3=..\n4=" + VersionName(4) + "\n"));
  RestoreDialogPtr dialog = MakeDialog();
  dialog->Show();
  PumpFor(150ms);
  const std::pair<long, const char*> rows[] = {
      {0, "Restore adds 1 file."},
      {1, "This backup is missing."},
      {2, "This backup is missing."},
      {3, "This backup is missing."},
  };
  for (const auto& [row, text] : rows) {
    SCOPED_TRACE(row);
    SelectRow(*dialog, row);
    EXPECT_EQ(SettledChanges(*dialog), text);
  }
}

}  // namespace
}  // namespace ostrel::testing
