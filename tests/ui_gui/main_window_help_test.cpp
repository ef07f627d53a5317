// Help and About from the main window's menus and the notification icon's
// menu: About opens the About box, Help Topics a help window, and Help
// Topics again leaves one, the new one.
#include <gtest/gtest.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "tests/ui_gui/main_window_fixture.h"
#include "ui/about_dialog.h"
#include "ui/help_window.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::Dialogs;
using testing::MainWindowTest;
using testing::PumpFor;

std::vector<CHelpWindow*> HelpWindows() {
  std::vector<CHelpWindow*> found;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* help = dynamic_cast<CHelpWindow*>(window);
    if (help != nullptr && !help->IsBeingDeleted() && help->IsShown())
      found.push_back(help);
  }
  return found;
}

TEST_F(MainWindowTest, AboutOpensTheAboutBoxFromBothMenus) {
  WriteRegistry(1);
  Open();
  for (int command : {cmd::kAbout, cmd::kTrayAbout}) {
    SCOPED_TRACE(command);
    bool about = false;
    Dialogs().ExpectShown([&](wxDialog& dialog) {
      about = dynamic_cast<CAboutDlg*>(&dialog) != nullptr;
      dialog.EndModal(wxID_OK);
    });
    Command(command);
    EXPECT_TRUE(about);
  }
}

TEST_F(MainWindowTest, HelpTopicsTwiceLeavesOneHelpWindowTheSecond) {
  WriteRegistry(1);
  Open();
  Command(cmd::kHelpTopics);
  PumpFor(100ms);
  ASSERT_EQ(HelpWindows().size(), 1u);
  const wxWeakRef<CHelpWindow> first(HelpWindows()[0]);
  Command(cmd::kHelpTopics);
  PumpFor(100ms);
  EXPECT_EQ(HelpWindows().size(), 1u);
  EXPECT_FALSE(first) << "the first help window is still there";
}

}  // namespace
}  // namespace ostrel
