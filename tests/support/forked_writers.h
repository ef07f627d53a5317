// Writer processes forked by a test, watched by a reader while they run:
// for tests that several processes change one file at once and every read
// meanwhile finds it whole.
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace ostrel::testing {

struct ReadCounts {
  int reads = 0;
  int wrong = 0;  // reads that `read` found wrong
};

// Runs `read` again and again on a thread until every one of `children`
// has ended, and expects each to have exited with status 0. The thread
// starts here, after the forks, so no child inherits a busy thread.
ReadCounts ReadWhileChildrenRun(const std::vector<pid_t>& children,
                                const std::function<bool()>& read);

}  // namespace ostrel::testing
