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
  EXPECT_TRUE(OpenWithDesktop("/some folder/it's $HOME; *.txt"));
  EXPECT_EQ(WaitForRecord(), "1|/some folder/it's $HOME; *.txt|\n/dev/null\n");
}

TEST_F(OpenWithDesktopTest, ANameLikeAnOptionIsMadeAPath) {
  InstallRecorder();
  const ScopedEnv path("PATH", m_tree.Path("bin") + ":/bin:/usr/bin");
  EXPECT_TRUE(OpenWithDesktop("--help"));
  EXPECT_EQ(WaitForRecord(), "1|./--help|\n/dev/null\n");
}

TEST_F(OpenWithDesktopTest, FalseWithoutXdgOpen) {
  const ScopedEnv path("PATH", m_tree.Path("bin"));
  EXPECT_FALSE(OpenWithDesktop("/tmp"));
}

}  // namespace
}  // namespace ostrel::platform
