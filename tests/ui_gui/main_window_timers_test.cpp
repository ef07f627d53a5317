// The backup timers from the main window: a started timer backs its project
// up through the window's own wx timer, "Backup Timers" shows and hides
// their window, and closing the main window consults them.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>

#include "schedule/backup_scheduler.h"
#include "tests/support/settings_texts.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/display_events.h"
#include "tests/ui_gui/main_window_fixture.h"
#include "ui/backup_timer_dialog_template.h"
#include "ui/timers_window.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::Dialogs;
using testing::MainWindowTest;
using testing::PressButton;
using testing::PressCloseBox;
using testing::PumpFor;
using testing::PumpUntil;
using testing::SeenBox;
using testing::TypeInto;
using testing::Utf8;

class MainWindowTimersTest : public MainWindowTest {
 protected:
  // Project 1 repeats its timed backups, project 2 backs up once.
  void SetUp() override {
    WriteRegistry(2);
    MakeGoodProject(1);
    MakeGoodProject(2);
    m_tree.Write("b1/backupSettings.ini",
                 testing::SettingsText({.infinity = true}));
    FillProject(1, 20);
    Open();
  }
  void TearDown() override {
    if (m_window != nullptr) m_window->SetTimerProgressObserver(nullptr);
    MainWindowTest::TearDown();
  }

  // Starts project i's repeating timer as if it had been started one
  // interval ago, so it is due now.
  void StartDueTimer(int i) {
    ASSERT_TRUE(m_window->Timers().Start("Project " + std::to_string(i), 0, 0,
                                         true,
                                         CBackupScheduler::Clock::now() - 31s));
  }
};

TEST_F(MainWindowTimersTest, ADueTimerBacksItsProjectUp) {
  StartDueTimer(1);
  auto ranOnce = [&] {
    const std::vector<TimerRow> rows = m_window->Timers().Rows();
    return rows.size() == 1 && rows[0].events == "1" &&
           rows[0].status == "Wait";
  };
  ASSERT_TRUE(PumpUntil(ranOnce, 30s)) << "the window's timer never fired";
  EXPECT_EQ(Versions(1).size(), 1u);
  EXPECT_EQ(m_window->TimersWindow().List()->GetItemCount(), 1);
}

// A timed backup that fails says so in the driver's box (and the desktop's
// notification), and the timer goes on.
TEST_F(MainWindowTimersTest, AFailedTimedBackupSaysSoAndTheTimerGoesOn) {
  std::filesystem::rename(m_tree.Path("p1"), m_tree.Path("gone"));
  SeenBox error;
  ExpectBox(wxID_OK, error);
  StartDueTimer(1);
  ASSERT_TRUE(PumpUntil(
      [&] {
        const std::vector<TimerRow> rows = m_window->Timers().Rows();
        return rows.size() == 1 && rows[0].events == "1" &&
               rows[0].status == "Wait";
      },
      30s));
  EXPECT_NE(error.text.find("Error #7"), std::string::npos) << error.text;
  EXPECT_TRUE(Versions(1).empty());
}

// While a failed run's box waits for its answer, the other timers go on.
TEST_F(MainWindowTimersTest, OtherTimersFireWhileAFailedRunsBoxWaits) {
  std::filesystem::rename(m_tree.Path("p1"), m_tree.Path("gone"));
  bool otherRan = false;
  Dialogs().ExpectShown([&](wxDialog& box) {
    StartDueTimer(2);
    otherRan = PumpUntil([&] { return Versions(2).size() == 1; }, 30s);
    box.EndModal(wxID_OK);
  });
  StartDueTimer(1);
  ASSERT_TRUE(PumpUntil([&] { return Dialogs().Pending() == 0; }, 30s));
  EXPECT_TRUE(otherRan) << "a box waiting for its answer held the timers";
  EXPECT_TRUE(PumpUntil([&] { return !m_window->Timers().AnyRunning(); }, 30s));
}

// The action button's Backup Timer: the dialog starts the active project's
// timer, and opened again it shows it started and disables it.
TEST_F(MainWindowTimersTest, TheBackupTimerActionStartsAndDisablesTheTimer) {
  Activate(1);
  std::string status;
  Dialogs().ExpectShown([&](wxDialog& dialog) {
    EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Timer");
    TypeInto(dialog, timer_id::kHoursEdit, "2");
    PressButton(dialog, timer_id::kStartOrDisable);
  });
  Command(cmd::kActionBackupTimer);
  EXPECT_EQ(m_window->Action(), 4);
  ASSERT_TRUE(m_window->Timers().HasTimer("Project 2"));
  const std::vector<TimerRow> rows = m_window->Timers().Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].number, "02");
  EXPECT_EQ(rows[0].timer, "02:00:00");

  Dialogs().ExpectShown([&](wxDialog& dialog) {
    status = Utf8(dialog.FindWindow(timer_id::kStatus)->GetLabel());
    PressButton(dialog, timer_id::kStartOrDisable);
    EXPECT_FALSE(m_window->Timers().HasTimer("Project 2"));
    dialog.EndModal(wxID_CANCEL);
  });
  Press(main_id::kAction);
  EXPECT_EQ(status, "Started");
  EXPECT_TRUE(m_window->Timers().Rows().empty());
}

TEST_F(MainWindowTimersTest, BackupTimersShowsAndHidesTheirWindowAndIsTicked) {
  ASSERT_TRUE(m_window->Timers().Start("Project 2", 1, 0, true,
                                       CBackupScheduler::Clock::now()));
  wxMenuBar* bar = m_window->GetMenuBar();
  const int item = MenuItemId(cmd::kBackupTimers);
  auto openManage = [&] {
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, bar->GetMenu(1));
    m_window->GetEventHandler()->ProcessEvent(open);
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, bar->GetMenu(1));
    m_window->GetEventHandler()->ProcessEvent(close);
  };
  ASSERT_TRUE(bar->IsEnabled(item));
  Command(cmd::kBackupTimers);
  PumpFor(100ms);
  ASSERT_TRUE(m_window->TimersWindow().IsShown());
  EXPECT_EQ(m_window->TimersWindow().List()->GetItemCount(), 1);
  openManage();
  EXPECT_TRUE(bar->IsChecked(item));

  Command(cmd::kBackupTimers);
  EXPECT_FALSE(m_window->TimersWindow().IsShown());
  openManage();
  EXPECT_FALSE(bar->IsChecked(item));
}

// Waiting timers: the person is asked, and No keeps the window and them.
TEST_F(MainWindowTimersTest, ClosingWithWaitingTimersAsksFirst) {
  ASSERT_TRUE(m_window->Timers().Start("Project 2", 1, 0, true,
                                       CBackupScheduler::Clock::now()));
  SeenBox asked;
  ExpectBox(wxID_NO, asked);
  PressCloseBox(*m_window);
  PumpFor(100ms);
  EXPECT_EQ(asked.caption, "Backup Timer Protection...");
  EXPECT_NE(asked.text.find("Backup Timer will stop"), std::string::npos);
  EXPECT_TRUE(m_window->IsShown());
  EXPECT_EQ(m_window->Timers().Rows().size(), 1u);

  const wxWeakRef<COstrelDlg> window(m_window);
  ExpectBox(wxID_YES, asked);
  PressCloseBox(*m_window);
  EXPECT_TRUE(PumpUntil([&] { return !window; })) << "Yes did not close";
  if (!window) m_window = nullptr;
}

// A timed backup under way: the window refuses, says why, and hides; the
// backup goes on and the program with it.
TEST_F(MainWindowTimersTest, ClosingDuringATimedBackupHidesTheWindow) {
  SeenBox refused;
  bool shown = false;
  bool running = false;
  m_window->SetTimerProgressObserver([&](CProgressWindow&) {
    shown = true;
    running = m_window->Timers().AnyRunning();
    ExpectBox(wxID_OK, refused);
    PressCloseBox(*m_window);
  });
  StartDueTimer(1);
  ASSERT_TRUE(PumpUntil([&] { return shown; }, 30s));
  ASSERT_TRUE(PumpUntil([&] { return !m_window->Timers().AnyRunning(); }, 30s));
  EXPECT_EQ(Versions(1).size(), 1u) << "the backup did not go on";
  EXPECT_TRUE(running);
  EXPECT_EQ(refused.caption, "Backup Timer Protection...");
  EXPECT_NE(refused.text.find("Backing up now"), std::string::npos);
  // Without a notification area the window goes to the task bar; the
  // window manager does that in its own time.
  EXPECT_TRUE(PumpUntil(
      [&] { return !m_window->IsShown() || m_window->IsIconized(); }, 5s))
      << "the window stayed in sight";
}

}  // namespace
}  // namespace ostrel
