// An archiver never outlives the run that started it: not when our process
// is killed outright, not when the person presses Stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "engine/archive/archiver.h"
#include "tests/engine/archive/standin_archiver.h"

namespace ostrel::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class ArchiverLifetimeTest : public TrustedTreeTest {};

// kill -9 gives us no chance to clean up: the archiver has to go by itself.
// A forked runner stands in for our process; the stand-in makes itself the
// long-running program (exec), as 7zz is one process.
TEST_F(ArchiverLifetimeTest, ArchiverDiesWhenItsRunnerIsKilled) {
  const std::string pidFile = m_tree.Path("archiver.pid");
  const std::string archiver =
      Script("slow", "echo $$ > \"$1\"; printf part > part.7z; exec sleep 30");
  const ArchiverCommand command{{archiver, pidFile}, archiver, m_tree.Root()};

  const pid_t runner = fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    RunArchiver(command);
    _exit(0);
  }
  const pid_t archiverPid = WaitForPidFile(pidFile, seconds(10));
  ASSERT_EQ(kill(runner, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(runner, &status, 0), runner);
  ASSERT_GT(archiverPid, 0) << "the stand-in never started";

  const bool ended = WaitUntilEnded(archiverPid, seconds(2));
  if (!ended) kill(archiverPid, SIGKILL);
  EXPECT_TRUE(ended) << "the archiver outlived its runner";
}

}  // namespace
}  // namespace ostrel::testing
