// The window's worker threads: finished ones are joined without waiting for
// those still running, and the owner's end waits for every task.
#include "ui/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Waits, in the owner's thread, until `done` holds; false after a long
// while, so a fault fails the test instead of hanging it.
template <class F>
bool WaitFor(F done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(10ms);
  return done();
}

// A reap while a task runs leaves that task alone: the task is released only
// after the reap returned, and a reap that joined it would have waited
// until it gave up.
TEST(WorkerThreadsTest, ReapingJoinsOnlyTheFinished) {
  std::atomic<int> finishedCalls{0};
  CWorkerThreads workers([&] { ++finishedCalls; });
  std::promise<void> release;
  std::atomic<bool> releasedInTime{false};
  workers.Start([&, gate = release.get_future().share()] {
    releasedInTime = gate.wait_for(10s) == std::future_status::ready;
  });
  workers.Start([] {});
  ASSERT_TRUE(WaitFor([&] { return finishedCalls == 1; }));

  workers.ReapFinished();
  EXPECT_EQ(workers.HeldCount(), 1u) << "the running task's thread went";
  release.set_value();
  ASSERT_TRUE(WaitFor([&] { return finishedCalls == 2; }));
  workers.ReapFinished();

  EXPECT_TRUE(releasedInTime) << "the reap waited for a running task";
  EXPECT_EQ(workers.HeldCount(), 0u);
}

// A new task first reaps what finished, so starting tasks one after another
// never piles threads up, even without a reap of its own.
TEST(WorkerThreadsTest, StartingReapsTheFinished) {
  std::atomic<int> finished{0};
  CWorkerThreads workers([&] { ++finished; });
  for (int i = 1; i <= 5; ++i) {
    workers.Start([] {});
    ASSERT_TRUE(WaitFor([&] { return finished == i; }));
  }
  EXPECT_EQ(workers.HeldCount(), 1u);
}

// The owner's end waits for the tasks still running, so none outlives what
// it uses.
TEST(WorkerThreadsTest, TheEndWaitsForEveryTask) {
  std::atomic<int> done{0};
  {
    CWorkerThreads workers;
    for (int i = 0; i < 3; ++i) {
      workers.Start([&] {
        std::this_thread::sleep_for(20ms);
        ++done;
      });
    }
  }
  EXPECT_EQ(done, 3);
}

}  // namespace
}  // namespace ostrel
