/*
 * Tests the application's start-up object two ways: in this process, with the runtime and config
 * folders moved into a temporary tree and mode handlers that only record their calls, and across
 * separate processes through the startup_probe helper. Arguments choose a command-line run and no
 * arguments choose the window. Each mode takes its own instance lock: a second command-line run is
 * refused with kExitAlreadyRunning and a warning, while a second window start reaches the first
 * through the show-request relay. The process tests control the probes with a release file and
 * follow their progress through the lines they print on stdout.
 */
#include "app/ostrel_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ChildProcess;
using testing::EnvironmentChanges;
using testing::kChildTimeout;
using testing::ScopedEnv;
using testing::ScriptedUi;
using testing::TempTree;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// JoinArguments puts exactly one blank between arguments and adds no quoting, so text with blanks
// or quotes passes through unchanged, and {"/work/my", "site/"} becomes "/work/my site/",
// rebuilding a path the shell split in two.
TEST(JoinArgumentsTest, JoinsWithSingleBlanks) {
  const struct {
    std::vector<std::string> arguments;
    std::string text;
  } cases[] = {
      {{"#1"}, "#1"},
      {{"/a b/c"}, "/a b/c"},
      {{"a", "b"}, "a b"},
      {{"\"/work/my site\""}, "\"/work/my site\""},
      {{"/work/my", "site/"}, "/work/my site/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(COstrelApp::JoinArguments(c.arguments), c.text);
  }
}

// Start-up in this process, with its runtime and config folders in a
// temporary tree so it never meets a real instance of the user's.
class OstrelAppTest : public ::testing::Test {
 protected:
  // m_tree is declared before both ScopedEnv members, so the tree and its folders exist before
  // XDG_RUNTIME_DIR and XDG_CONFIG_HOME are pointed at them for the fixture's lifetime.
  OstrelAppTest()
      : m_tree("run/\nconfig/\n"),
        m_runtime("XDG_RUNTIME_DIR", m_tree.Path("run")),
        m_config("XDG_CONFIG_HOME", m_tree.Path("config")) {
    // The XDG base directory specification expects the runtime folder to be owned by the user with
    // mode 0700, so it is made owner-only before start-up uses it.
    std::filesystem::permissions(m_tree.Path("run"),
                                 std::filesystem::perms::owner_all);
  }

  // Handlers that record how they were called and fail the test if an
  // unexpected one runs.
  ModeHandlers Handlers(int status = 0) {
    // The first handler gets the reference text and the registry path, the second the registry
    // path and the relay; each appends a line to m_calls and returns the given status, so a test
    // can check which mode ran and that Run passes the handler's status through unchanged.
    return {[this, status](const std::string& reference,
                           const std::string& iniPath) {
              m_calls.push_back("command line " + reference + " " + iniPath);
              return status;
            },
            [this, status](const std::string& iniPath, ShowRequestRelay&) {
              m_calls.push_back("window " + iniPath);
              return status;
            }};
  }

  // Start-up is expected to report Ostrel.ini in an ostrel folder under XDG_CONFIG_HOME, which
  // here is the tree's config folder.
  std::string IniPath() const {
    return m_tree.Path("config/ostrel/Ostrel.ini");
  }

  TempTree m_tree;
  ScopedEnv m_runtime;
  ScopedEnv m_config;
  ScriptedUi m_ui;
  std::vector<std::string> m_calls;
};

// The two arguments reach the command-line handler joined as "#1 x", together with the registry
// path. Start-up creates the config/ostrel folder, shows nothing, and Run returns the handler's
// 42.
TEST_F(OstrelAppTest, ArgumentsStartACommandLineRunWithTheRegistryPath) {
  COstrelApp app(m_ui, Handlers(42));
  EXPECT_EQ(app.Run({"#1", "x"}), 42);
  EXPECT_EQ(m_calls,
            std::vector<std::string>{"command line #1 x " + IniPath()});
  EXPECT_EQ(app.IniPath(), IniPath());
  EXPECT_TRUE(std::filesystem::is_directory(m_tree.Path("config/ostrel")));
  EXPECT_EQ(m_ui.Count(), 0u);
  // The run is over: the lock is free for the next one.
  EXPECT_NE(platform::InstanceLock::Acquire(kCommandLockName), nullptr);
}

// With no arguments only the window handler runs, and its 5 becomes Run's result. Acquiring
// kWindowLockName afterwards shows that the lock was released when Run returned.
TEST_F(OstrelAppTest, NoArgumentsOpenTheWindowAndFreeItsLockAfterwards) {
  COstrelApp app(m_ui, Handlers(5));
  EXPECT_EQ(app.Run({}), 5);
  EXPECT_EQ(m_calls, std::vector<std::string>{"window " + IniPath()});
  EXPECT_EQ(m_ui.Count(), 0u);
  EXPECT_NE(platform::InstanceLock::Acquire(kWindowLockName), nullptr);
}

TEST_F(OstrelAppTest,
       CommandLineRunWhileAnotherHoldsTheLockWarnsAndBacksNothingUp) {
  // Holding the command-line lock in this process acts as another command-line run.
  const auto running = platform::InstanceLock::Acquire(kCommandLockName);
  ASSERT_NE(running, nullptr);
  COstrelApp app(m_ui, Handlers());
  // The run stops before any handler is called and shows exactly one box: a warning with no owner
  // window and only an OK button.
  EXPECT_EQ(app.Run({"#1"}), kExitAlreadyRunning);
  EXPECT_TRUE(m_calls.empty());
  ASSERT_EQ(m_ui.Count(), 1u);
  const testing::Shown box = m_ui.Last();
  EXPECT_EQ(box.kind, testing::ShownKind::MessageBox);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, "Ostrel console mode is already running!");
  EXPECT_EQ(box.caption, "Ostrel Console");
  EXPECT_EQ(box.icon, MessageIcon::Warning);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

// A held window lock does not stop a command-line run: the "#2" run still reaches its handler once
// and returns 0, so the two modes lock under different names.
TEST_F(OstrelAppTest, EachModeHasItsOwnLock) {
  const auto window = platform::InstanceLock::Acquire(kWindowLockName);
  ASSERT_NE(window, nullptr);
  COstrelApp app(m_ui, Handlers());
  EXPECT_EQ(app.Run({"#2"}), 0);
  EXPECT_EQ(m_calls.size(), 1u);
  EXPECT_EQ(m_ui.Count(), 0u);
}

// A second window start inside the first one's run: it must reach the first
// window through the relay, run no window of its own and show nothing.
TEST_F(OstrelAppTest, SecondWindowStartAsksTheFirstToShowItself) {
  // These let the first window's show handler, which may be called from another thread, wake the
  // waiting window handler below.
  std::mutex mutex;
  std::condition_variable changed;
  int shows = 0;
  ScriptedUi secondUi;
  std::vector<std::string> secondCalls;

  ModeHandlers handlers = Handlers();
  // While the first window runs and holds the window lock, a second app starts with no arguments.
  // It must reach the first through the relay and return 0 without calling either of its own
  // handlers, each of which would record a call and return 1.
  handlers.runWindow = [&](const std::string&, ShowRequestRelay& relay) {
    relay.SetHandler([&] {
      std::lock_guard lock(mutex);
      ++shows;
      changed.notify_all();
    });
    COstrelApp second(secondUi, {[&](const std::string&, const std::string&) {
                                   secondCalls.push_back("command line");
                                   return 1;
                                 },
                                 [&](const std::string&, ShowRequestRelay&) {
                                   secondCalls.push_back("window");
                                   return 1;
                                 }});
    EXPECT_EQ(second.Run({}), 0);
    std::unique_lock lock(mutex);
    // The wait is bounded by kChildTimeout, so a request that never arrives fails the test with
    // shows still 0 instead of hanging; returning 3 checks that the first Run passes the window
    // handler's status through.
    changed.wait_for(lock, kChildTimeout, [&] { return shows > 0; });
    return 3;
  };
  COstrelApp first(m_ui, handlers);
  EXPECT_EQ(first.Run({}), 3);
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(secondCalls.empty());
  EXPECT_EQ(secondUi.Count(), 0u);
  EXPECT_EQ(m_ui.Count(), 0u);
}

// The real program's start-up in separate processes (the startup_probe
// helper), as a build system and a person at the desktop would start it.
class StartupProcessTest : public ::testing::Test {
 protected:
  // Each child's output is kept in out under the name passed to Start, so runs within one test do
  // not overwrite each other's files.
  StartupProcessTest() : m_tree("run/\nconfig/\nhome/\nout/\n") {
    std::filesystem::permissions(m_tree.Path("run"),
                                 std::filesystem::perms::owner_all);
  }

  // HOME points into the tree so the fallback config location stays inside it, and PROBE_RELEASE
  // names the file whose existence lets running probes finish.
  EnvironmentChanges Environment() const {
    return {{"XDG_RUNTIME_DIR", m_tree.Path("run")},
            {"XDG_CONFIG_HOME", m_tree.Path("config")},
            {"HOME", m_tree.Path("home")},
            {"PROBE_RELEASE", m_tree.Path("release")}};
  }

  std::unique_ptr<ChildProcess> Start(
      const std::string& name, const std::vector<std::string>& arguments) {
    return StartWith(name, arguments, Environment());
  }
  // Lets a case change single variables, for example removing XDG_CONFIG_HOME with nullopt.
  std::unique_ptr<ChildProcess> StartWith(
      const std::string& name, const std::vector<std::string>& arguments,
      const EnvironmentChanges& environment) {
    return std::make_unique<ChildProcess>(
        std::string(OSTREL_TEST_HELPERS_DIR) + "/startup_probe", arguments,
        environment, m_tree.Path("out/" + name));
  }

  // Lets the running probes finish.
  void Release() { m_tree.Write("release", ""); }
  // Removes the release file so probes started afterwards keep running until Release writes it
  // again.
  void Hold() { std::filesystem::remove(m_tree.Path("release")); }

  TempTree m_tree;
};

// Waiting for "backup #1" makes sure the first probe holds the command-line lock before the second
// starts. After Release the first exits with 0, and a third run gets the freed lock.
TEST_F(StartupProcessTest, SecondCommandLineRunIsTurnedAwayUntilTheFirstEnds) {
  auto first = Start("first", {"#1"});
  ASSERT_TRUE(first->WaitForStdout("backup #1\n", kChildTimeout));

  auto second = Start("second", {"#2"});
  EXPECT_EQ(second->WaitForExit(kChildTimeout), kExitAlreadyRunning);
  EXPECT_EQ(second->Stdout(), "");
  const std::string told = second->Stderr();
  EXPECT_TRUE(Contains(told, "Ostrel Console")) << told;
  EXPECT_TRUE(Contains(told, "Ostrel console mode is already running!"))
      << told;

  Release();
  EXPECT_EQ(first->WaitForExit(kChildTimeout), 0);
  auto third = Start("third", {"#3"});
  EXPECT_TRUE(third->WaitForStdout("backup #3\n", kChildTimeout));
  EXPECT_EQ(third->WaitForExit(kChildTimeout), 0);
}

// Both probes are confirmed running before Release, so they really run at the same time; the tag
// keeps each iteration's output files apart.
TEST_F(StartupProcessTest, WindowAndCommandLineRunSideBySideInEitherOrder) {
  for (const bool windowFirst : {true, false}) {
    SCOPED_TRACE(windowFirst ? "window first" : "command line first");
    // The previous iteration's Release left the file in place, and without Hold these probes would
    // end at once.
    Hold();
    const std::string tag = windowFirst ? "a" : "b";
    std::unique_ptr<ChildProcess> window;
    std::unique_ptr<ChildProcess> backup;
    if (windowFirst) {
      window = Start("window" + tag, {});
      ASSERT_TRUE(window->WaitForStdout("window\n", kChildTimeout));
    }
    backup = Start("backup" + tag, {"#1"});
    ASSERT_TRUE(backup->WaitForStdout("backup #1\n", kChildTimeout));
    if (!windowFirst) {
      window = Start("window" + tag, {});
      ASSERT_TRUE(window->WaitForStdout("window\n", kChildTimeout));
    }
    Release();
    EXPECT_EQ(window->WaitForExit(kChildTimeout), 0);
    EXPECT_EQ(backup->WaitForExit(kChildTimeout), 0);
    EXPECT_EQ(window->Stderr(), "");
    EXPECT_EQ(backup->Stderr(), "");
  }
}

// The second start must end silently with 0 after the first prints "shown", which makes the first
// window end too.
TEST_F(StartupProcessTest, SecondWindowStartShowsTheFirstAndEndsSilently) {
  auto first = Start("first", {});
  ASSERT_TRUE(first->WaitForStdout("window\n", kChildTimeout));

  auto second = Start("second", {});
  EXPECT_EQ(second->WaitForExit(kChildTimeout), 0);
  EXPECT_EQ(second->Stdout(), "");
  EXPECT_EQ(second->Stderr(), "");
  EXPECT_TRUE(first->WaitForStdout("shown\n", kChildTimeout));
  EXPECT_EQ(first->WaitForExit(kChildTimeout), 0);

  // The first left its lock and socket behind in a state a new window can
  // take over.
  auto third = Start("third", {});
  EXPECT_TRUE(third->WaitForStdout("window\n", kChildTimeout));
  // Nothing asks the third window to show itself, so only the release file ends it.
  Release();
  EXPECT_EQ(third->WaitForExit(kChildTimeout), 0);
}

// Release first so each probe exits right after it reports its registry.
TEST_F(StartupProcessTest, RegistryLivesInTheUserConfigFolder) {
  Release();
  const struct {
    const char* name;
    std::optional<std::string> configHome;
    std::string folder;
  } cases[] = {
      {"xdg", m_tree.Path("config"), m_tree.Path("config/ostrel")},
      {"home", std::nullopt, m_tree.Path("home/.config/ostrel")},
      {"relative", std::string("relative/config"),
       m_tree.Path("home/.config/ostrel")},
  };
  // A set XDG_CONFIG_HOME is used; when it is unset, or relative as in "relative/config", the
  // registry falls back to HOME/.config/ostrel.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvironmentChanges environment = Environment();
    environment["XDG_CONFIG_HOME"] = c.configHome;
    auto probe = StartWith(c.name, {"#1"}, environment);
    EXPECT_EQ(probe->WaitForExit(kChildTimeout), 0);
    EXPECT_TRUE(
        Contains(probe->Stdout(), "registry " + c.folder + "/Ostrel.ini\n"))
        << probe->Stdout();
    EXPECT_TRUE(std::filesystem::is_directory(c.folder));
  }
}

TEST_F(StartupProcessTest, ProgramArgumentsBecomeTheReferenceText) {
  Release();
  const struct {
    std::vector<std::string> arguments;
    std::string reference;
  } cases[] = {
      {{"#1"}, "#1"},
      {{"/a b/c"}, "/a b/c"},
      {{"a", "b"}, "a b"},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto probe = Start("args" + std::to_string(n++), c.arguments);
    EXPECT_EQ(probe->WaitForExit(kChildTimeout), 0);
    EXPECT_TRUE(Contains(probe->Stdout(), "backup " + c.reference + "\n"))
        << probe->Stdout();
  }
}

}  // namespace
}  // namespace ostrel
