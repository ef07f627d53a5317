// The Manage Backup Timers window over a source of rows: what it shows, what
// its buttons ask the source to stop, and that closing it only hides it.
#include "ui/timers_window.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include <vector>

#include "tests/ui_gui/display_events.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/timers_window_template.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::PressCloseBox;
using testing::PumpFor;
using testing::TypeKey;
using testing::Utf8;

// Serves the window its rows through a lambda over m_rows, so a test can change m_rows and then
// call ShowRows to make the window read them again. The two stop callbacks only record what they
// were asked, so a test can check them.
class TimersWindowTest : public ::testing::Test {
 protected:
  TimersWindowTest() {
    // Three rows of six texts each, one text per column the first test checks. The ids skip "03".
    m_rows = {{"01", "Site", "00:00:30", "10:00:00", "0", "Wait"},
              {"02", "Compiler", "01:05:00", "10:00:05", "Once", "Wait"},
              {"04", "Game", "120:00:00", "10:01:00", "3", "Run"}};
    // Every callback captures `this`, so the window must not outlive the fixture; the destructor
    // destroys it first.
    m_window = new CTimersWindow(
        {.rows = [this] { return m_rows; },
         .stopRows = [this](const std::vector<int>& rows) { m_stopped = rows; },
         .stopAll = [this] { ++m_stopAll; }});
  }
  ~TimersWindowTest() override {
    // The pump after Destroy gives any deferred deletion time to run while the fixture's fields
    // still exist.
    m_window->Destroy();
    PumpFor(20ms);
  }

  // Adds to the selection without clearing rows already selected, setting the state straight on
  // the list as a click would.
  void Select(const std::vector<int>& rows) {
    for (int row : rows)
      m_window->List()->SetItemState(row, wxLIST_STATE_SELECTED,
                                     wxLIST_STATE_SELECTED);
    PumpFor(20ms);
  }
  // Sends the button event synchronously, with the button as its source, so its handler has run
  // before the checks that follow.
  void Press(int id) {
    wxWindow* button = m_window->FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    PumpFor(20ms);
  }

  std::vector<CTimersWindow::RowTexts> m_rows;
  std::vector<int> m_stopped;
  int m_stopAll = 0;
  CTimersWindow* m_window = nullptr;
};

TEST_F(TimersWindowTest, ShowsEveryRowInItsColumns) {
  // The window starts hidden, so this first Toggle is expected to show it and return true.
  ASSERT_TRUE(m_window->Toggle());
  PumpFor(100ms);
  wxListCtrl* list = m_window->List();
  ASSERT_EQ(list->GetItemCount(), 3);
  ASSERT_EQ(list->GetColumnCount(), 6);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(Utf8(list->GetItemText(row, column)), m_rows[row][column]);
  }
  EXPECT_EQ(Utf8(m_window->GetTitle()), "Manage Backup Timers");
}

TEST_F(TimersWindowTest, StopTimersStopsTheSelectedRowsAndNothingWithout) {
  m_window->Toggle();
  // With no row selected, Stop Selected must leave m_stopped empty.
  Press(timers_id::kStopSelected);
  EXPECT_TRUE(m_stopped.empty()) << "nothing selected, nothing stopped";

  Select({0, 1});
  Press(timers_id::kStopSelected);
  // The stopRows callback receives list indices, here rows 0 and 1, not the ids in the first
  // column.
  EXPECT_EQ(m_stopped, (std::vector<int>{0, 1}));

  Press(timers_id::kStopAll);
  EXPECT_EQ(m_stopAll, 1);
}

// The rows come again after a change and the selection stays with its row.
TEST_F(TimersWindowTest, ASelectedRowStaysSelectedWhenTheRowsChange) {
  m_window->Toggle();
  Select({2});
  // Erasing "01" moves the selected "04" row from index 2 to index 1. After ShowRows, index 1 must
  // be selected and index 0 not.
  m_rows.erase(m_rows.begin());
  m_window->ShowRows();
  wxListCtrl* list = m_window->List();
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemState(1, wxLIST_STATE_SELECTED),
            wxLIST_STATE_SELECTED);
  EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), 0);
}

TEST_F(TimersWindowTest, TheCloseBoxAndEscapeOnlyHideIt) {
  // Each Toggle in this test follows a hide, so it must show the window again and return true.
  ASSERT_TRUE(m_window->Toggle());
  PumpFor(150ms);
  PressCloseBox(*m_window);
  PumpFor(100ms);
  EXPECT_FALSE(m_window->IsShown());

  // A second Toggle returning true proves the close box only hid the window rather than destroying
  // it.
  ASSERT_TRUE(m_window->Toggle());
  PumpFor(150ms);
  TypeKey(*m_window, GDK_KEY_Escape);
  PumpFor(100ms);
  EXPECT_FALSE(m_window->IsShown());
  // Neither stop callback may run when the window is hidden with the close box or Escape.
  EXPECT_EQ(m_stopAll, 0) << "closing the window stops no timer";
  EXPECT_TRUE(m_stopped.empty());
}

}  // namespace
}  // namespace ostrel
