// The reader is joined on every way out, so a child that cannot be waited
// for fails the test instead of ending the process.
#include "tests/support/forked_writers.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <thread>

namespace ostrel::testing {

ReadCounts ReadWhileChildrenRun(const std::vector<pid_t>& children,
                                const std::function<bool()>& read) {
  std::atomic<bool> done{false};
  ReadCounts counts;
  std::thread reader([&] {
    while (!done) {
      if (!read()) ++counts.wrong;
      ++counts.reads;
    }
  });
  for (const pid_t pid : children) {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << pid;
  }
  done = true;
  reader.join();
  return counts;
}

}  // namespace ostrel::testing
