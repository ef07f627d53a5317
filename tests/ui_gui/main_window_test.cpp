/*
 * Tests of the main window's project list and details panel. Each test writes a registry on disk
 * through the fixture, opens the window, then reads back the list control, the button states and
 * the model. The list is checked for padded numbers, column headings and widths, and tips on cut
 * cells. Activation is driven through the Activate button and the boxes it raises. Changes made on
 * worker threads are checked to reach the view only once events are pumped on the GUI thread.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui_gui/main_window_fixture.h"
#include "ui/list_rows_window.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::MainWindowTest;
using testing::PumpFor;
using testing::PumpUntil;
using testing::SeenBox;
using testing::TempTree;
using testing::Utf8;

TEST_F(MainWindowTest, ShowsTheRegistryPaddedAndInNumberOrder) {
  struct Case {
    int count;
    std::vector<std::string> numbers;  // first, second, last
  } cases[] = {{9, {"01", "02", "09"}}, {150, {"001", "002", "150"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    WriteRegistry(c.count);
    Open();
    wxListCtrl* list = m_window->List();
    ASSERT_EQ(list->GetItemCount(), c.count);
    EXPECT_EQ(Cell(0, 0), c.numbers[0]);
    EXPECT_EQ(Cell(1, 0), c.numbers[1]);
    EXPECT_EQ(Cell(c.count - 1, 0), c.numbers[2]);
    // These are string comparisons, so every pair of neighbouring rows must sort as text; a row
    // showing "10" before "2" would fail here.
    for (int row = 1; row < c.count; ++row) {
      ASSERT_LT(Cell(row - 1, 0), Cell(row, 0)) << "row " << row;
    }
    EXPECT_EQ(Cell(c.count - 1, 1), "Project " + std::to_string(c.count));
    EXPECT_EQ(Cell(0, 2), "p1");
    EXPECT_EQ(Cell(0, 3), m_tree.Path("p1") + "/");
    EXPECT_EQ(Cell(0, 4), m_tree.Path("b1") + "/");
    // Projects exist: the four project buttons work, the details do not.
    EXPECT_TRUE(Control(main_id::kActivate)->IsEnabled());
    EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
    EXPECT_FALSE(Control(main_id::kTitle)->IsEnabled());
    EXPECT_TRUE(Control(main_id::kHide)->IsEnabled());
    // Destroying the window and pumping briefly leaves no window behind before the next case opens
    // a new one, and the null pointer keeps later code from touching the destroyed one.
    m_window->Destroy();
    m_window = nullptr;
    PumpFor(20ms);
  }
}

TEST_F(MainWindowTest, ColumnsCarryTheirHeadingsAndWidths) {
  // An empty registry, so the layout is checked with no rows at all.
  WriteRegistry(0);
  Open();
  const char* headings[] = {"#", "Project Title", "Project Folder",
                            "Project Path", "Backup Path"};
  // In dialog units, so they grow with the font.
  const int widths[] = {27, 67, 67, 105, 105};
  wxListCtrl* list = m_window->List();
  auto pixels = [list](int units) {
    return list->ConvertDialogToPixels(wxSize(units, 0)).x;
  };
  ASSERT_EQ(list->GetColumnCount(), 5);
  int total = 0;
  for (int i = 0; i < 5; ++i) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(i, column);
    EXPECT_EQ(Utf8(column.GetText()), headings[i]);
    // The two path columns share the room the others leave.
    if (i < 3) {
      // The first three columns have fixed widths, converted through the list's own font; for
      // example, 27 dialog units become whatever pixel count that font gives.
      EXPECT_EQ(list->GetColumnWidth(i), pixels(widths[i]));
    } else {
      EXPECT_GE(list->GetColumnWidth(i), pixels(widths[i]));
    }
    total += list->GetColumnWidth(i);
  }
  // The columns fill the client width minus the width of a vertical scroll bar, with nothing left
  // over.
  EXPECT_EQ(total, list->GetClientSize().GetWidth() -
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list));
  // The two path columns split the leftover room and may differ by one pixel when that room is
  // odd.
  EXPECT_LE(std::abs(list->GetColumnWidth(3) - list->GetColumnWidth(4)), 1);
  // An empty registry: no project button and no detail works.
  EXPECT_FALSE(Control(main_id::kActivate)->IsEnabled());
  EXPECT_FALSE(Control(main_id::kExploreProject)->IsEnabled());
  EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
  EXPECT_TRUE(Control(main_id::kHide)->IsEnabled());
  EXPECT_EQ(Utf8(m_window->GetTitle()), "Ostrel");
  EXPECT_EQ(Utf8(Control(main_id::kRestore)->GetLabel()), "Restore");
  EXPECT_EQ(Utf8(Control(main_id::kAction)->GetLabel()), "Explore Project");
}

// A cell too narrow for its text shows all of it in a tip while the mouse
// rests on it; a cell whose text fits shows none.
TEST_F(MainWindowTest, ACutCellShowsItsWholeTextOnHover) {
  WriteRegistry(2);
  // Project 2's path in the registry text is swapped for one too long for any column, so only that
  // cell is cut.
  const std::string deep = m_tree.Path(
      "a folder name long enough that no column shows it whole/and deeper");
  std::string registry = m_tree.Read("Ostrel.ini");
  const std::string shortPath = "Path=" + m_tree.Path("p2") + "/";
  registry.replace(registry.find(shortPath), shortPath.size(),
                   "Path=" + deep + "/");
  m_tree.Write("Ostrel.ini", registry);
  Open();
  wxListCtrl* list = m_window->List();
  // Tips are shown by the inner rows window, so motion events go there, in its own coordinates.
  wxWindow* rows = ListRowsWindow(list);

  // The middle of a cell, in the rows window's coordinates.
  auto cellCentre = [&](int row, int column) {
    wxRect cell;
    EXPECT_TRUE(list->GetSubItemRect(row, column, cell));
    // The cell rectangle is in the list's client coordinates, so it passes through screen
    // coordinates to reach the rows window's.
    return rows->ScreenToClient(list->ClientToScreen(cell.GetPosition())) +
           wxSize(cell.width / 2, cell.height / 2);
  };
  auto hover = [&](int row, int column) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(cellCentre(row, column));
    motion.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(motion);
    return Utf8(rows->GetToolTipText());
  };
  // Row 1's path is cut and shows its whole text; row 0's path and row 1's title fit and show no
  // tip.
  EXPECT_EQ(hover(1, 3), deep + "/");
  EXPECT_EQ(hover(0, 3), "");
  EXPECT_EQ(hover(1, 1), "");
}

TEST_F(MainWindowTest, SelectionInTheViewReachesTheModel) {
  WriteRegistry(4);
  Open();
  Select({1, 3});
  const CProjectList& model = m_window->Model().m_list;
  EXPECT_EQ(model.SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_TRUE(model.HasSelectionMark());
}

TEST_F(MainWindowTest, ActivateNeedsExactlyOneSelectedRow) {
  struct Case {
    std::vector<int> rows;
    std::string text;
    std::string caption;
  } cases[] = {
      {{}, "Error #5 Please select a project to open!", "Selection..."},
      {{0, 2},
       "Error #35 Multi selection is not allowed.",
       "Activate Project..."},
  };
  WriteRegistry(3);
  MakeGoodProject(1);
  MakeGoodProject(3);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row gives Error #5 and two rows give Error #35; in both cases nothing becomes active and
    // Backup stays disabled.
    Select(c.rows);
    SeenBox seen;
    ExpectBox(wxID_OK, seen);
    Press(main_id::kActivate);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_FALSE(m_window->Model().m_active.Project().IsActive());
    EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
  }
}

TEST_F(MainWindowTest, ActivateFillsTheDetailsAndEnablesThem) {
  WriteRegistry(3);
  MakeGoodProject(2);
  Open();
  Select({1});
  Press(main_id::kActivate);
  // The details fill only after events are processed, so the test waits for Backup to become
  // enabled before reading them.
  ASSERT_TRUE(
      PumpUntil([&] { return Control(main_id::kBackup)->IsEnabled(); }));
  EXPECT_EQ(Text(main_id::kTitle), "Project 2");
  EXPECT_EQ(Text(main_id::kProjectPath), m_tree.Path("p2") + "/");
  EXPECT_EQ(Text(main_id::kBackupPath), m_tree.Path("b2") + "/");
  EXPECT_EQ(m_window->Model().m_active.Project().m_strNumber, "02");
  EXPECT_EQ(m_window->Model().m_active.Project().m_strFormatName, "Folders");
  EXPECT_TRUE(Control(main_id::kRestore)->IsEnabled());
  EXPECT_TRUE(Control(main_id::kRestoreDialog)->IsEnabled());
  EXPECT_TRUE(Control(main_id::kGetCommand)->IsEnabled());

  // A worker's Deactivate empties and disables the panel on the GUI thread.
  std::thread worker([&] { m_window->Model().m_active.Deactivate(); });
  worker.join();
  // Deactivate ran on another thread, so the panel changes only once the GUI thread pumps its
  // events.
  ASSERT_TRUE(
      PumpUntil([&] { return !Control(main_id::kBackup)->IsEnabled(); }));
  EXPECT_EQ(Text(main_id::kTitle), "");
}

TEST_F(MainWindowTest, ProjectWithBothFoldersGoneIsDead) {
  // Project 1 never gets MakeGoodProject, so neither of its folders exists.
  WriteRegistry(2);
  Open();
  Select({0});
  SeenBox seen;
  ExpectBox(wxID_OK, seen);
  Press(main_id::kActivate);
  // Only the prefix "Error #30" is checked; the rest of the message is not fixed by this test.
  EXPECT_EQ(seen.text.rfind("Error #30", 0), 0u) << seen.text;
  EXPECT_FALSE(m_window->Model().m_active.Project().IsActive());
  EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
}

TEST_F(MainWindowTest, ListChangesFromAWorkerShowAfterwards) {
  WriteRegistry(2);
  Open();
  // After the insert and the removal of row 0, two rows remain: "Project 2" first and "Late"
  // second.
  std::thread worker([&] {
    m_window->Model().m_list.InsertProjectRow("Late", "late", "/x/late/",
                                              "/y/late/");
    m_window->Model().m_list.RemoveRow(0);
  });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] {
    return m_window->List()->GetItemCount() == 2 && Cell(1, 1) == "Late";
  }));
  EXPECT_EQ(Cell(0, 1), "Project 2");
}

}  // namespace
}  // namespace ostrel
