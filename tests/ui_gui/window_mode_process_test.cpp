// The built program with a display, started as a person or a build system
// starts it: the window, a second start while it runs, and a command-line
// backup that shows its progress in a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/ostrel_app.h"
#include "platform/window_request.h"
#include "tests/projects/settings_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::kChildTimeout;
using testing::ScopedEnv;
using testing::TempTree;

class WindowModeProcessTest : public ::testing::Test {
 protected:
  WindowModeProcessTest() : m_tree("run/\nconfig/ostrel/\nout/\n") {
    std::filesystem::permissions(m_tree.Path("run"),
                                 std::filesystem::perms::owner_all);
  }

  // Keeps the display of the test program; GTK's own start-up memory is
  // not ours to report.
  std::unique_ptr<ChildProcess> StartOstrel(
      const std::vector<std::string>& arguments, const std::string& name) {
    return std::make_unique<ChildProcess>(
        std::string(OSTREL_BINARY_DIR) + "/ostrel", arguments,
        testing::EnvironmentChanges{
            {"XDG_RUNTIME_DIR", m_tree.Path("run")},
            {"XDG_CONFIG_HOME", m_tree.Path("config")},
            {"OSTREL_NO_GUI", std::nullopt},
            {"LSAN_OPTIONS", "suppressions=" OSTREL_SOURCE_DIR
                             "/tests/support/gui_leaks.supp"}},
        m_tree.Path("out/" + name));
  }

  // Whether a window-mode instance holds its lock and listens. Asked, not
  // tried for: a probe that took the lock for a moment would turn away the
  // very start it waits for.
  bool WindowRuns() const {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", m_tree.Path("run"));
    return platform::RequestWindowShow(kWindowLockName);
  }

  TempTree m_tree;
};

TEST_F(WindowModeProcessTest, SecondStartLeavesTheWindowToTheFirst) {
  auto first = StartOstrel({}, "first");
  const auto end = std::chrono::steady_clock::now() + kChildTimeout;
  while (!WindowRuns() && std::chrono::steady_clock::now() < end) {
    ASSERT_FALSE(first->WaitForExit(0ms)) << first->Stderr();
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(WindowRuns()) << "the window never took its lock";

  auto second = StartOstrel({}, "second");
  EXPECT_EQ(second->WaitForExit(kChildTimeout), 0) << second->Stderr();
  EXPECT_FALSE(first->WaitForExit(200ms)) << "the first window ended";
}

TEST_F(WindowModeProcessTest, CommandLineBackupShowsNoTerminalProgress) {
  m_tree.Make("project/src/\nbackup/");
  m_tree.Write("project/src/main.cpp", "int main() {}\n");
  m_tree.Write("backup/backupSettings.ini", testing::kSettingsAfterFormat);
  m_tree.Write("backup/Exclusions.ini", testing::kExclusionsSavedEmpty);
  m_tree.Write("config/ostrel/Ostrel.ini",
               "[Project Index]\nNumber=1\n1=Site\n[Site]\nName=project\n"
               "Path=" +
                   m_tree.Path("project") +
                   "/\nBackup=" + m_tree.Path("backup") + "/\nDelete=0\n");

  auto run = StartOstrel({"#1"}, "run");
  ASSERT_EQ(run->WaitForExit(kChildTimeout), 0) << run->Stderr();
  EXPECT_EQ(run->Stderr().find("Backing up"), std::string::npos)
      << "the progress went to the terminal:\n"
      << run->Stderr();
  int versions = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(m_tree.Path("backup"))) {
    if (entry.is_directory()) ++versions;
  }
  EXPECT_EQ(versions, 1);
}

}  // namespace
}  // namespace ostrel
