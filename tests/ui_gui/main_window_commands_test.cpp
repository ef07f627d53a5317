// The main window's own commands: the action button and its menu, the
// notification area's commands, and the Restore button's look once a
// version is set. The desktop's opener is a stand-in that writes down what
// it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/active_version.h"
#include "tests/support/scoped_env.h"
#include "tests/ui_gui/main_window_fixture.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::MainWindowTest;
using testing::PumpUntil;
using testing::ScopedEnv;
using testing::SeenBox;
using testing::Utf8;

class MainWindowCommandsTest : public MainWindowTest {
 protected:
  MainWindowCommandsTest()
      : m_path("PATH", m_tree.Path("bin") + ":" + std::getenv("PATH")),
        m_opened("OSTREL_TEST_OPENED", m_tree.Path("opened")) {
    m_tree.Make("bin/");
    m_tree.Write("bin/xdg-open",
                 "#!/bin/sh\necho \"$1\" >> \"$OSTREL_TEST_OPENED\"\n");
    std::filesystem::permissions(m_tree.Path("bin/xdg-open"),
                                 std::filesystem::perms::owner_all);
  }

  // Waits for the opener to have been given `count` paths; returns them.
  std::string Opened(size_t count) const {
    auto lines = [this] {
      return std::filesystem::exists(m_tree.Path("opened"))
                 ? m_tree.Read("opened")
                 : std::string();
    };
    PumpUntil([&] {
      const std::string text = lines();
      return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >=
             count;
    });
    return lines();
  }

  std::string ActionText() const {
    return Utf8(Control(main_id::kAction)->GetLabel());
  }

  ScopedEnv m_path;
  ScopedEnv m_opened;
};

TEST_F(MainWindowCommandsTest, ActionMenuSetsTheButtonAndRunsTheActionAtOnce) {
  WriteRegistry(1);
  MakeGoodProject(1);
  Open();
  Activate(0);
  const std::string project = m_tree.Path("p1") + "/";
  const std::string backup = m_tree.Path("b1") + "/";
  EXPECT_EQ(ActionText(), "Explore Project");

  Command(cmd::kActionExploreBackup);
  EXPECT_EQ(ActionText(), "Explore Backup");
  EXPECT_EQ(Opened(1), backup + "\n");
  Press(main_id::kAction);
  EXPECT_EQ(Opened(2), backup + "\n" + backup + "\n");
  Command(cmd::kActionExploreProject);
  EXPECT_EQ(ActionText(), "Explore Project");
  EXPECT_EQ(Opened(3), backup + "\n" + backup + "\n" + project + "\n");

  // Reports are off for this project: View Report offers to turn them on.
  SeenBox offer;
  ExpectBox(wxID_NO, offer);
  Command(cmd::kActionViewReport);
  EXPECT_EQ(ActionText(), "View Report");
  EXPECT_EQ(offer.text,
            "Report is not enabled for this project.\nDo you want to Enable "
            "it now?");
  EXPECT_EQ(offer.caption, "Report...");
  EXPECT_EQ(m_window->Action(), 5);
}

TEST_F(MainWindowCommandsTest, TrayCommandsNeedAnActiveProject) {
  WriteRegistry(1);
  MakeGoodProject(1);
  Open();
  const struct {
    int command;
    const char* caption;
  } cases[] = {{cmd::kTrayBackup, "Backup Project..."},
               {cmd::kTrayRestore, "Restore Project..."},
               {cmd::kTrayExploreProject, "Explore Project..."},
               {cmd::kTrayExploreBackup, "Explore Backup..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    SeenBox refused;
    ExpectBox(wxID_OK, refused);
    Command(c.command);
    EXPECT_EQ(refused.text, "No Project selected!");
    EXPECT_EQ(refused.caption, c.caption);
  }
  EXPECT_EQ(m_window->Model().m_nBusy, 0);

  Activate(0);
  Command(cmd::kTrayExploreBackup);
  EXPECT_EQ(ActionText(), "Explore Backup");
  EXPECT_EQ(Opened(1), m_tree.Path("b1") + "/\n");
}

// Set Active in the Restore dialog names the version on the Restore button
// and makes it the default; activating a project forgets it.
TEST_F(MainWindowCommandsTest, TheActiveVersionShowsOnTheRestoreButton) {
  WriteRegistry(2);
  MakeGoodProject(1);
  MakeGoodProject(2);
  Open();
  Activate(0);
  auto* restore = static_cast<wxButton*>(Control(main_id::kRestore));
  EXPECT_EQ(Utf8(restore->GetLabel()), "Restore");

  SetActiveVersion(m_window->Model().m_active, "Site(00003);13-12-2026;06-19",
                   true, "");
  testing::PumpFor(20ms);
  EXPECT_EQ(Utf8(restore->GetLabel()), "Restore (C) Backup (00003)");
  EXPECT_EQ(m_window->GetDefaultItem(), restore);

  Activate(1);
  EXPECT_EQ(Utf8(restore->GetLabel()), "Restore");
}

}  // namespace
}  // namespace ostrel
