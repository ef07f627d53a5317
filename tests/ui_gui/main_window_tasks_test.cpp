// The main window's worker tasks as the person meets them: the progress
// window over the main window's disabled content, Stop, a Hot Backup
// stopped halfway, and what is refused while a task runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/menu.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/display_events.h"
#include "tests/ui_gui/main_window_fixture.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::Dialogs;
using testing::MainWindowTest;
using testing::PressCloseBox;
using testing::SeenBox;
using testing::TypeKey;

std::string Label(CProgressWindow& progress, int id) {
  return testing::Utf8(progress.FindWindow(id)->GetLabel());
}

class MainWindowTasksTest : public MainWindowTest {
 protected:
  // Turns on the "finished" box of project i (the filter was used).
  void AskWhenFinished(int i) {
    m_tree.Write("b" + std::to_string(i) + "/Exclusions.ini",
                 testing::ExclusionsText({.result = 1}));
  }
};

// The window's content takes no input during the copy; the window itself
// stays enabled, or GTK would drop its close box unheard.
TEST_F(MainWindowTasksTest, BackupShowsProgressOverTheDisabledContent) {
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 20);
  AskWhenFinished(1);
  Open();
  Activate(0);
  wxWindow* menuBar = m_window->GetMenuBar();
  ASSERT_NE(menuBar, nullptr);

  std::string event;
  bool contentEnabled = true;
  bool menuBarEnabled = true;
  bool windowEnabled = false;
  OnProgressShown([&](CProgressWindow& progress) {
    event = Label(progress, CProgressWindow::kEventId);
    contentEnabled = Control(main_id::kBackup)->IsEnabled() ||
                     Control(main_id::kHide)->IsEnabled();
    menuBarEnabled = menuBar->IsEnabled();
    windowEnabled = m_window->IsEnabled();
  });
  SeenBox finished;
  bool enabledAtTheEnd = false;
  Dialogs().Expect(wxID_OK, [&](wxDialog& box) {
    finished.text =
        testing::Utf8(dynamic_cast<wxMessageDialogBase&>(box).GetMessage());
    enabledAtTheEnd = Control(main_id::kBackup)->IsEnabled() &&
                      menuBar->IsEnabled() && m_window->IsEnabled();
  });
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());

  EXPECT_EQ(event, "Backing up");
  EXPECT_FALSE(contentEnabled) << "the window took input during the copy";
  EXPECT_FALSE(menuBarEnabled) << "the menus opened during the copy";
  EXPECT_TRUE(windowEnabled);
  EXPECT_EQ(finished.text, "Backup is finished for Project 1.");
  EXPECT_TRUE(enabledAtTheEnd);
  EXPECT_TRUE(
      testing::PumpUntil([this] { return ShownProgress() == nullptr; }, 2s))
      << "the progress stayed";
  EXPECT_EQ(Versions(1).size(), 1u);
}

TEST_F(MainWindowTasksTest, StopEndsTheBackupWithError37AndKeepsNothing) {
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 20);
  Open();
  Activate(0);

  OnProgressShown([](CProgressWindow& progress) {
    EXPECT_EQ(Label(progress, CProgressWindow::kStopId), "Stop");
    PressStop(progress);
    EXPECT_EQ(Label(progress, CProgressWindow::kStopId), "Stopping");
  });
  SeenBox stopped;
  ExpectBox(wxID_OK, stopped);
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());

  EXPECT_EQ(stopped.text, "Error #37 Operation is stopped by user!");
  EXPECT_EQ(stopped.caption, "Operation stopped");
  EXPECT_TRUE(m_window->Panel()->IsEnabled());
  EXPECT_TRUE(
      testing::PumpUntil([this] { return ShownProgress() == nullptr; }, 2s))
      << "the progress stayed";
  EXPECT_TRUE(Versions(1).empty());
}

// The window stays locked under the progress while the archiver packs:
// the progress says "Compressing", and its Stop ends the archiver and
// keeps nothing, not even a hidden leftover.
TEST_F(MainWindowTasksTest, PackKeepsTheWindowLockedAndStopEndsIt) {
  // Programs in /tmp would be refused: the stand-in lives in the build.
  const testing::ScopedEnv helpers("TMPDIR", OSTREL_BINARY_DIR);
  testing::TempTree programs;
  programs.Write("archiver",
                 "#!/bin/sh\nfor a; do last=$a; done\n"
                 "echo partial > \"$last\"\necho '  10%'\nexec sleep 30\n");
  ASSERT_EQ(chmod(programs.Path("archiver").c_str(), 0755), 0);
  WriteRegistry(1);
  MakeGoodProject(1);
  m_tree.Write("b1/backupSettings.ini",
               testing::SettingsText(
                   {.format = "7-Zip", .archiver = programs.Path("archiver")}));
  FillProject(1, 20);
  Open();
  Activate(0);

  std::vector<std::string> events;
  bool enabledWhilePacking = true;
  OnProgressShown([&](CProgressWindow& progress) {
    events.push_back(Label(progress, CProgressWindow::kEventId));
    if (events.back() != "Compressing") return;
    enabledWhilePacking =
        m_window->Panel()->IsEnabled() || m_window->GetMenuBar()->IsEnabled();
    PressStop(progress);
  });
  SeenBox stopped;
  ExpectBox(wxID_OK, stopped);
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());

  EXPECT_EQ(events, (std::vector<std::string>{"Backing up", "Compressing"}));
  EXPECT_FALSE(enabledWhilePacking) << "the window took input during the pack";
  EXPECT_EQ(stopped.text, "Error #37 Operation is stopped by user!");
  EXPECT_TRUE(m_window->Panel()->IsEnabled());
  EXPECT_TRUE(Versions(1).empty());
}

// Stop Hot as project 2 starts stops its copy, and project 3 never
// starts. During the sequence the tray's Backup is refused although a
// project is active.
TEST_F(MainWindowTasksTest, StopHotEndsTheSequenceAfterTheCurrentProject) {
  WriteRegistry(3);
  for (int i = 1; i <= 3; ++i) MakeGoodProject(i);
  Open();
  Activate(0);
  Select({0, 1, 2});

  SeenBox refused;
  std::vector<std::string> shown;
  OnProgressShown([&](CProgressWindow& progress) {
    shown.push_back(Label(progress, CProgressWindow::kDetailId));
    EXPECT_EQ(Label(progress, CProgressWindow::kStopId), "Stop Hot");
    if (shown.back() != "Project 2") return;
    SendCommand(cmd::kTrayBackup);
    PressStop(progress);
    EXPECT_EQ(m_window->Model().m_hotMode, HotMode::None);
  });
  SeenBox stopped;
  ExpectBox(wxID_OK, refused);
  ExpectBox(wxID_OK, stopped);
  Command(cmd::kHotBackup);
  ASSERT_TRUE(WaitUntilIdle());

  EXPECT_EQ(shown, (std::vector<std::string>{"Project 1", "Project 2"}));
  EXPECT_EQ(refused.text, "No Project selected!");
  EXPECT_EQ(refused.caption, "Backup Project...");
  EXPECT_EQ(stopped.caption, "Operation stopped");
  EXPECT_EQ(Versions(1).size(), 1u);
  EXPECT_TRUE(Versions(2).empty());
  EXPECT_TRUE(Versions(3).empty()) << "a project started after Stop Hot";
  EXPECT_EQ(m_window->Model().m_hotMode, HotMode::None);
  EXPECT_TRUE(m_window->Panel()->IsEnabled());
}

TEST_F(MainWindowTasksTest, HotBackupWithoutASelectionMarkIsError5) {
  WriteRegistry(2);
  Open();
  SeenBox failed;
  ExpectBox(wxID_OK, failed);
  Command(cmd::kHotBackup);
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_EQ(failed.caption, "Selection...");
  EXPECT_EQ(m_window->Model().m_hotMode, HotMode::None);
}

// While a task runs the window will not close, nor let the session end;
// the notification icon takes no clicks. Once the task ends all work again.
TEST_F(MainWindowTasksTest, ARunningTaskHoldsTheWindowOpen) {
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 20);
  Open();
  Activate(0);

  SeenBox onClose;
  SeenBox onLogOff;
  bool closed = true;
  bool loggedOff = true;
  bool iconAnswered = true;
  OnProgressShown([&](CProgressWindow&) {
    ExpectBox(wxID_OK, onClose);
    closed = m_window->Close();
    ExpectBox(wxID_OK, onLogOff);
    wxCloseEvent query(wxEVT_QUERY_END_SESSION);
    query.SetCanVeto(true);
    m_window->GetEventHandler()->ProcessEvent(query);
    loggedOff = !query.GetVeto();
    m_window->Hide();
    m_window->OnTrayClick(TrayClick::Left);
    iconAnswered = m_window->IsShown();
  });
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());

  EXPECT_FALSE(closed);
  EXPECT_EQ(onClose.text,
            "At least one one task is still running, you can't close the "
            "program Please wait?");
  EXPECT_EQ(onClose.caption, "Task Protection...");
  EXPECT_FALSE(loggedOff);
  EXPECT_EQ(onLogOff.caption, "Task Protection...");
  EXPECT_FALSE(iconAnswered) << "the icon answered during a task";
  m_window->OnTrayClick(TrayClick::Left);
  EXPECT_TRUE(m_window->IsShown());
  EXPECT_EQ(Versions(1).size(), 1u);
}

// The close box, as GTK gets it from the window manager, and Escape, as it
// comes from the keyboard, while a backup runs: each is refused with "Task
// Protection...", the window stays and the backup goes on to its version.
// Other keys reach no control. Once the backup has ended the keyboard is
// back where the person left it, and Escape ends the window.
TEST_F(MainWindowTasksTest, TheCloseBoxAndEscapeDuringATaskAreRefusedAloud) {
  struct Case {
    const char* name;
    std::function<void(COstrelDlg&)> close;
  };
  const Case cases[] = {
      {"close box", [](COstrelDlg& window) { PressCloseBox(window); }},
      {"Escape", [](COstrelDlg& window) { TypeKey(window, GDK_KEY_Escape); }},
  };
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 20);
  Open();
  Activate(0);

  std::size_t versions = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeenBox refused;
    bool progressShown = false;
    OnProgressShown([&](CProgressWindow&) {
      // Enter and Space would press the focused or default button, if any
      // took keys.
      TypeKey(*m_window, GDK_KEY_Return);
      TypeKey(*m_window, GDK_KEY_space);
      ExpectBox(wxID_OK, refused);
      c.close(*m_window);
      progressShown = ShownProgress() != nullptr;
    });
    // A click on Backup leaves the keyboard on it.
    Control(main_id::kBackup)->SetFocus();
    Press(main_id::kBackup);
    ASSERT_TRUE(WaitUntilIdle());
    ++versions;

    EXPECT_EQ(refused.caption, "Task Protection...");
    ASSERT_EQ(Dialogs().Pending(), 0u);
    EXPECT_TRUE(m_window->IsShown());
    EXPECT_TRUE(progressShown) << "the progress went with the close";
    EXPECT_EQ(Versions(1).size(), versions) << "the backup did not go on";
    EXPECT_EQ(wxWindow::FindFocus(), Control(main_id::kBackup))
        << "the keyboard did not come back to Backup";
  }

  OnProgressShown(nullptr);
  const wxWeakRef<COstrelDlg> window(m_window);
  TypeKey(*m_window, GDK_KEY_Escape);
  EXPECT_TRUE(testing::PumpUntil([&] { return !window; }))
      << "the keys did not come back to the window";
  if (!window) m_window = nullptr;
}

// A window in the tray runs for weeks: each finished task's thread is
// joined once it ends, so the window holds none between tasks however many
// have run.
TEST_F(MainWindowTasksTest, FinishedTasksLeaveNoThreadBehind) {
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 5);
  Open();
  Activate(0);

  constexpr int kRuns = 4;
  for (int run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE(run);
    Press(main_id::kBackup);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(testing::PumpUntil([&] {
      return m_window->HeldWorkers() == 0;
    })) << m_window->HeldWorkers()
        << " threads held";
  }
  EXPECT_EQ(Versions(1).size(), static_cast<std::size_t>(kRuns));
}

// Without a task, Escape and the close box end the window.
TEST_F(MainWindowTasksTest, EscapeClosesAnIdleWindow) {
  WriteRegistry(1);
  Open();
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  const wxWeakRef<COstrelDlg> window(m_window);
  m_window->GetEventHandler()->ProcessEvent(escape);
  EXPECT_TRUE(testing::PumpUntil([&] { return !window; }));
  if (!window) m_window = nullptr;
}

// Passes the model's calls on to the window, and keeps a task that asked
// for the close running a while longer, as a loaded machine may: the
// window must not take the task for one still at work.
class SlowToEndTask : public MainModelObserver {
 public:
  explicit SlowToEndTask(MainModelObserver& window) : m_window(window) {}
  void OnActiveProjectChanged() override { m_window.OnActiveProjectChanged(); }
  void OnCloseRequested(bool asCloseBox) override {
    m_window.OnCloseRequested(asCloseBox);
    std::this_thread::sleep_for(300ms);
  }

 private:
  MainModelObserver& m_window;
};

// Delete All ends with the window, once its task has ended: a close that
// met the task still counted as running would be refused with "Task
// Protection..." (a box no one expects here, which fails the test) and
// leave the window open over an empty list.
TEST_F(MainWindowTasksTest, DeleteAllClosesTheWindowOnceItsTaskEnds) {
  WriteRegistry(2);
  MakeGoodProject(1);
  MakeGoodProject(2);
  Open();
  const wxWeakRef<COstrelDlg> window(m_window);
  // The window observes its model privately; the cast reaches that base.
  auto& windowSide = *(MainModelObserver*)m_window;  // NOLINT
  SlowToEndTask slow(windowSide);
  m_window->Model().SetObserver(&slow);

  SeenBox question;
  SeenBox goodbye;
  ExpectBox(wxID_YES, question);
  ExpectBox(wxID_OK, goodbye);
  Command(cmd::kDeleteAll);
  const bool closed =
      testing::PumpUntil([&] { return !window; }, std::chrono::seconds(10));
  if (window) {
    m_window->Model().SetObserver(&windowSide);
  } else {
    m_window = nullptr;
  }

  EXPECT_EQ(question.caption, "Delete All...");
  EXPECT_EQ(goodbye.text, "Good By .. See you...");
  EXPECT_TRUE(closed) << "the window stayed open";
  EXPECT_FALSE(std::filesystem::exists(m_tree.Path("Ostrel.ini")));
}

TEST_F(MainWindowTasksTest, ASecondStartShowsTheHiddenWindow) {
  WriteRegistry(1);
  Open();
  m_window->Hide();
  m_window->ShowFromRequest();
  EXPECT_TRUE(m_window->IsShown());
  EXPECT_FALSE(m_window->IsIconized());
}

}  // namespace
}  // namespace ostrel
