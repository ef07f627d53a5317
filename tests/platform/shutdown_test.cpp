/*
 * Tests RequestShutdown by pointing OSTREL_SHUTDOWN_COMMAND at scripts written into a TempTree.
 * Each script writes its argument count and arguments to the file "called" and exits with a chosen
 * code. The result of RequestShutdown must follow that exit code.
 */
#include "platform/shutdown.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// Every test here names a recorder: none may ever reach the real poweroff.
class ShutdownTest : public ::testing::Test {
 protected:
  TempTree m_tree;

  // Writes an executable script that records "$#:$*" into "called" and exits with exitCode, then
  // returns the script's path.
  std::string Recorder(const std::string& name, int exitCode) {
    m_tree.Write(name, "#!/bin/sh\necho \"$#:$*\" > \"" +
                           m_tree.Path("called") + "\"\nexit " +
                           std::to_string(exitCode) + "\n");
    EXPECT_EQ(chmod(m_tree.Path(name).c_str(), 0755), 0);
    return m_tree.Path(name);
  }
};

TEST_F(ShutdownTest, RunsTheReplacementProgramWithoutArguments) {
  // The name "power off" holds a space, so it only runs if the whole value is used as one program
  // path.
  const ScopedEnv command("OSTREL_SHUTDOWN_COMMAND", Recorder("power off", 0));
  EXPECT_TRUE(RequestShutdown());
  // "0:" records that the program got no arguments.
  EXPECT_EQ(m_tree.Read("called"), "0:\n");
}

TEST_F(ShutdownTest, FailureOfTheProgramIsReported) {
  const ScopedEnv command("OSTREL_SHUTDOWN_COMMAND", Recorder("refuse", 1));
  EXPECT_FALSE(RequestShutdown());
  EXPECT_TRUE(PathExists(m_tree.Path("called")));
}

TEST_F(ShutdownTest, AProgramThatCannotRunIsReported) {
  const ScopedEnv command("OSTREL_SHUTDOWN_COMMAND", m_tree.Path("missing"));
  EXPECT_FALSE(RequestShutdown());
  // The text is one path, never a command line for a shell.
  const ScopedEnv line("OSTREL_SHUTDOWN_COMMAND",
                       "/bin/sh -c 'touch " + m_tree.Path("called") + "'");
  // The whole text is taken as one path, which names no file, so this fails and touch never
  // creates "called".
  EXPECT_FALSE(RequestShutdown());
  EXPECT_FALSE(PathExists(m_tree.Path("called")));
}

}  // namespace
}  // namespace ostrel::platform
