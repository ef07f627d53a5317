// The built program itself, started as a build system or a person starts it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/information_options.h"
#include "app/ostrel_app.h"
#include "ostrel_generated/version.h"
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

  // No arguments: the window.
  std::unique_ptr<ChildProcess> StartOstrel(
      const std::vector<std::string>& arguments) {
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

  auto second = StartOstrel({"#1"});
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
  auto run = StartOstrel({});
  EXPECT_EQ(run->WaitForExit(kChildTimeout), 69);
  const std::string told = run->Stderr();
  EXPECT_NE(told.find("the window needs a display"), std::string::npos) << told;
  EXPECT_NE(told.find("ostrel '#1'"), std::string::npos) << told;
}

TEST_F(OstrelBinaryTest, AnswersOnStdoutWithoutStartingAnything) {
  // The command-line lock is held, as by a running backup: an option that
  // waited for start-up would end with 75 instead.
  std::unique_ptr<platform::InstanceLock> running;
  {
    const ScopedEnv runtime("XDG_RUNTIME_DIR", m_tree.Path("run"));
    running = platform::InstanceLock::Acquire(kCommandLockName);
  }
  ASSERT_TRUE(running);

  struct Case {
    std::vector<std::string> arguments;
    std::string answer;
  };
  const std::string version = std::string("ostrel ") + kProgramVersion + "\n";
  const std::vector<Case> cases = {
      {{"--help"}, UsageText()},
      {{"-h"}, UsageText()},
      {{"--version"}, version},
      // The first argument decides; what follows is not a reference.
      {{"--version", "#1"}, version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    auto run = StartOstrel(c.arguments);
    EXPECT_EQ(run->WaitForExit(kChildTimeout), 0);
    EXPECT_EQ(run->Stdout(), c.answer);
    EXPECT_EQ(run->Stderr(), "");
  }
  // Start-up never ran: it would have made the registry's folder.
  EXPECT_FALSE(std::filesystem::exists(m_tree.Path("config/ostrel")));
}

TEST_F(OstrelBinaryTest, AnAnswerThatCannotBeWrittenFailsWith74) {
  // /dev/full takes the open but refuses every write, as a full disk does.
  for (const char* option : {"--version", "--help"}) {
    SCOPED_TRACE(option);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                std::string(OSTREL_BINARY_DIR) + "/ostrel" +
                                "' " + option + " >/dev/full 2>'" +
                                m_tree.Path("out/err") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kExitAnswerNotWritten);
  }
  std::string told;
  {
    std::FILE* err = std::fopen(m_tree.Path("out/err").c_str(), "r");
    ASSERT_NE(err, nullptr);
    char buffer[512];
    const size_t got = std::fread(buffer, 1, sizeof buffer, err);
    std::fclose(err);
    told.assign(buffer, got);
  }
  EXPECT_NE(told.find("could not write"), std::string::npos) << told;
}

}  // namespace
}  // namespace ostrel
