#include "platform/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// A stand-in xdg-open on PATH records its arguments and what it was given
// as stdin; then the recording is renamed into place so it is read whole.
class OpenWithDesktopTest : public ::testing::Test {
 protected:
  TempTree m_tree;

  void InstallRecorder() {
    const std::string record = m_tree.Path("record");
    m_tree.Write("bin/xdg-open",
                 "#!/bin/sh\n{ printf '%s|' \"$#\" \"$@\"; echo; readlink "
                 "/proc/$$/fd/0; } > '" +
                     record + ".part'\nmv '" + record + ".part' '" + record +
                     "'\n");
    ASSERT_EQ(chmod(m_tree.Path("bin/xdg-open").c_str(), 0755), 0);
  }

  // Waits for the detached child (a guard against hanging, not a timing).
  std::string WaitForRecord() {
    for (int i = 0; i < 1500 && !PathExists(m_tree.Path("record")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return PathExists(m_tree.Path("record")) ? m_tree.Read("record")
                                             : "(not started)";
  }
};

TEST_F(OpenWithDesktopTest, HandsThePathOverAsOneArgument) {
  InstallRecorder();
  const ScopedEnv path("PATH", m_tree.Path("bin") + ":/bin:/usr/bin");
  EXPECT_EQ(OpenWithDesktop("/some folder/it's $HOME; *.txt"),
            DesktopOpen::Handed);
  EXPECT_EQ(WaitForRecord(), "1|/some folder/it's $HOME; *.txt|\n/dev/null\n");
}

TEST_F(OpenWithDesktopTest, ANameLikeAnOptionIsMadeAPath) {
  InstallRecorder();
  const ScopedEnv path("PATH", m_tree.Path("bin") + ":/bin:/usr/bin");
  EXPECT_EQ(OpenWithDesktop("--help"), DesktopOpen::Handed);
  EXPECT_EQ(WaitForRecord(), "1|./--help|\n/dev/null\n");
}

// What xdg-open did decides the verdict: a missing or failing opener is
// never reported as opened, one still busy with the path is.
TEST_F(OpenWithDesktopTest, TheVerdictFollowsXdgOpen) {
  const struct {
    const char* what;
    const char* script;  // null: no xdg-open on PATH
    DesktopOpen verdict;
  } cases[] = {
      {"missing", nullptr, DesktopOpen::NoOpener},
      {"not runnable", "", DesktopOpen::NoOpener},
      {"no program for it", "#!/bin/sh\nexit 3\n", DesktopOpen::Refused},
      {"action failed", "#!/bin/sh\nexit 4\n", DesktopOpen::Refused},
      {"handed over", "#!/bin/sh\nexit 0\n", DesktopOpen::Handed},
      {"runs the program itself", "#!/bin/sh\nexec /bin/sleep 3\n",
       DesktopOpen::Handed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    if (c.script != nullptr) {
      tree.Write("bin/xdg-open", c.script);
      // An empty script without the execute bit cannot be started.
      if (*c.script != '\0')
        ASSERT_EQ(chmod(tree.Path("bin/xdg-open").c_str(), 0755), 0);
    }
    // Only the stand-in's folder: the machine's own xdg-open stays out.
    const ScopedEnv path("PATH", tree.Path("bin"));
    EXPECT_EQ(OpenWithDesktop("/tmp"), c.verdict);
  }
}

}  // namespace
}  // namespace ostrel::platform
