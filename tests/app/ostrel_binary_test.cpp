// The built program itself, started as a build system starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/ostrel_app.h"
#include "platform/instance_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ChildProcess;
using testing::kChildTimeout;
using testing::ScopedEnv;
using testing::TempTree;

class OstrelBinaryTest : public ::testing::Test {
 protected:
  OstrelBinaryTest() : m_tree("run/\nconfig/\nout/\n") {
    std::filesystem::permissions(m_tree.Path("run"),
                                 std::filesystem::perms::owner_all);
  }

  // No reference: the window.
  std::unique_ptr<ChildProcess> StartOstrel(
      const std::optional<std::string>& reference) {
    std::vector<std::string> arguments;
    if (reference) arguments.push_back(*reference);
    return std::make_unique<ChildProcess>(
        std::string(OSTREL_BINARY_DIR) + "/ostrel", arguments,
        testing::EnvironmentChanges{{"XDG_RUNTIME_DIR", m_tree.Path("run")},
                                    {"XDG_CONFIG_HOME", m_tree.Path("config")},
                                    {"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt}},
        m_tree.Path("out/ostrel"));
  }

  TempTree m_tree;
};

TEST_F(OstrelBinaryTest, CommandLineRunWhileAnotherRunsSaysSoAndExits75) {
  std::unique_ptr<platform::InstanceLock> running;
  {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", m_tree.Path("run"));
    running = platform::InstanceLock::Acquire(kCommandLockName);
  }
  ASSERT_TRUE(running);

  auto second = StartOstrel("#1");
  EXPECT_EQ(second->WaitForExit(kChildTimeout), kExitAlreadyRunning);
  const std::string told = second->Stderr();
  EXPECT_NE(told.find("Ostrel Console"), std::string::npos) << told;
  EXPECT_NE(told.find("Ostrel console mode is already running!"),
            std::string::npos)
      << told;
  // Start-up found its registry folder before it looked for other runs.
  EXPECT_TRUE(std::filesystem::is_directory(m_tree.Path("config/ostrel")));
}

TEST_F(OstrelBinaryTest, WindowWithoutADisplaySaysHowToBackUpAndExits69) {
  auto run = StartOstrel(std::nullopt);
  EXPECT_EQ(run->WaitForExit(kChildTimeout), 69);
  const std::string told = run->Stderr();
  EXPECT_NE(told.find("the window needs a display"), std::string::npos) << told;
  EXPECT_NE(told.find("ostrel '#1'"), std::string::npos) << told;
}

}  // namespace
}  // namespace ostrel
