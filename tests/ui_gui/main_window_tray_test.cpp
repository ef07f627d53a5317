// The notification icon as the desktop works it: GTK sends the icon
// button-down events (never button-up ones), and the window must answer
// them: a left click brings the hidden window back, a right click asks for
// the icon's menu, whose commands reach the window. While a task runs the
// icon takes no clicks.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "tests/ui_gui/main_window_fixture.h"
#include "ui/tray_icon.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::MainWindowTest;
using testing::PumpFor;
using testing::PumpUntil;

class MainWindowTrayTest : public MainWindowTest {
 protected:
  // The test is the desktop: the window's icon is made though Xvfb has no
  // notification area, and the menus it would pop up are noted here.
  void SetUp() override {
    CTrayIcon::SetStandInDesktop(
        [this](wxMenu& menu) { m_shownMenus.push_back(&menu); });
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    CTrayIcon::SetStandInDesktop(nullptr);
  }

  // A click on the icon, as GTK reports it to the window's icon.
  void Click(wxEventType type) {
    CTrayIcon* icon = m_window->TrayIcon();
    ASSERT_NE(icon, nullptr) << "the window made no icon";
    wxTaskBarIconEvent event(type, icon);
    icon->ProcessEvent(event);
  }

  void HideWindow() {
    Press(main_id::kHide);
    ASSERT_FALSE(m_window->IsShown()) << "Hide left the window shown";
  }

  std::vector<wxMenu*> m_shownMenus;
};

// A single click comes as a button-down; a double click as a second one
// or, where the first went unanswered, as a double click.
TEST_F(MainWindowTrayTest, LeftClickBringsTheHiddenWindowBack) {
  const struct {
    wxEventType type;
    const char* name;
  } clicks[] = {{wxEVT_TASKBAR_LEFT_DOWN, "button-down"},
                {wxEVT_TASKBAR_LEFT_DCLICK, "double click"}};
  WriteRegistry(1);
  Open();
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.name);
    HideWindow();
    Click(click.type);
    PumpFor(20ms);
    EXPECT_TRUE(m_window->IsShown()) << "the window stayed hidden";
    EXPECT_FALSE(m_window->IsIconized());
  }
  EXPECT_TRUE(m_shownMenus.empty()) << "a left click showed the menu";
}

// The right button-down asks for the icon's menu and leaves the window
// where it is; Exit chosen from that menu ends the window.
TEST_F(MainWindowTrayTest,
       RightClickShowsTheIconMenuWhoseCommandsReachTheWindow) {
  WriteRegistry(1);
  Open();
  HideWindow();
  Click(wxEVT_TASKBAR_RIGHT_DOWN);
  PumpFor(20ms);
  ASSERT_EQ(m_shownMenus.size(), 1u) << "the icon's menu was not asked for";
  EXPECT_FALSE(m_window->IsShown()) << "a right click showed the window";
  wxMenu& menu = *m_shownMenus.front();
  for (int command :
       {cmd::kTrayBackup, cmd::kTrayRestore, cmd::kTrayExploreProject,
        cmd::kTrayExploreBackup, cmd::kTrayExit}) {
    EXPECT_NE(menu.FindItem(MenuItemId(command)), nullptr)
        << "command " << command << " missing from the menu";
  }

  // A popped-up menu reports its choice to the icon.
  const wxWeakRef<COstrelDlg> window(m_window);
  wxCommandEvent exit(wxEVT_MENU, MenuItemId(cmd::kTrayExit));
  exit.SetEventObject(&menu);
  m_window->TrayIcon()->ProcessEvent(exit);
  EXPECT_TRUE(PumpUntil([&] { return !window; })) << "Exit left the window";
  if (!window) m_window = nullptr;
}

// During a backup neither click answers; once it has ended both do.
TEST_F(MainWindowTrayTest, ClicksAreIgnoredWhileATaskRuns) {
  WriteRegistry(1);
  MakeGoodProject(1);
  FillProject(1, 20);
  Open();
  Activate(0);

  bool shownDuringTask = true;
  OnProgressShown([&](CProgressWindow&) {
    m_window->Hide();
    Click(wxEVT_TASKBAR_LEFT_DOWN);
    Click(wxEVT_TASKBAR_RIGHT_DOWN);
    shownDuringTask = m_window->IsShown();
  });
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());
  OnProgressShown(nullptr);

  EXPECT_FALSE(shownDuringTask) << "the icon answered a left click";
  EXPECT_TRUE(m_shownMenus.empty()) << "the icon answered a right click";
  Click(wxEVT_TASKBAR_RIGHT_DOWN);
  EXPECT_EQ(m_shownMenus.size(), 1u);
  Click(wxEVT_TASKBAR_LEFT_DOWN);
  PumpFor(20ms);
  EXPECT_TRUE(m_window->IsShown());
}

}  // namespace
}  // namespace ostrel
