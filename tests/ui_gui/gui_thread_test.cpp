/*
 * Tests RunOnGuiThread, with this test thread acting as the GUI thread. A call made from a worker
 * runs here while this thread pumps events, and its result or exception comes back to the worker.
 * A call made on this thread runs at once. SetGuiClosing(true) makes workers get GuiGone. Each
 * test that sets closing resets it to false, so later tests start with the GUI open.
 */
#include "ui/gui_thread.h"

#include <gtest/gtest.h>
#include <wx/thread.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel {
namespace {

using testing::PumpFor;
using testing::PumpUntil;

// Runs `work` on a worker thread while this (the GUI) thread pumps events,
// and joins it.
void OnWorker(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  const bool finished = PumpUntil([&] { return done.load(); });
  // On a timeout the worker may still be blocked waiting for its answer; closing makes it throw
  // GuiGone, so the join below returns instead of hanging.
  if (!finished) SetGuiClosing(true);  // free the worker before the join
  worker.join();
  SetGuiClosing(false);
  EXPECT_TRUE(finished) << "the worker never got its answer";
}

TEST(GuiThread, WorkerGetsTheResultComputedOnTheGuiThread) {
  int result = 0;
  bool ranOnGui = false;
  OnWorker([&] {
    result = RunOnGuiThread([&] {
      ranOnGui = wxIsMainThread();
      return 42;
    });
  });
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(ranOnGui);
}

TEST(GuiThread, ManyCallsFromSeveralWorkersAllComeBackInOrderPerWorker) {
  std::atomic<int> sum{0};
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 3; ++w) {
    workers.emplace_back([&] {
      int last = -1;
      for (int i = 0; i < 50; ++i) {
        const int got = RunOnGuiThread([i] { return i; });
        // Each worker asks for 0, 1, …, 49 in turn, so every answer must be the previous one plus
        // one.
        if (got != last + 1) ADD_FAILURE() << "answer out of order";
        last = got;
        sum += got;
      }
      ++finished;
    });
  }
  const bool done = PumpUntil([&] { return finished.load() == 3; });
  if (!done) SetGuiClosing(true);
  for (auto& worker : workers) worker.join();
  SetGuiClosing(false);
  EXPECT_TRUE(done);
  // One worker's answers sum to 0+…+49 = 49*50/2 = 1225, so three workers give 3675.
  EXPECT_EQ(sum.load(), 3 * (49 * 50 / 2));
}

TEST(GuiThread, ExceptionOfTheCallReachesTheWorker) {
  bool caught = false;
  OnWorker([&] {
    try {
      // The explicit int return type keeps the call value-returning; the lambda's only statement
      // is a throw.
      RunOnGuiThread([]() -> int { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error& e) {
      caught = std::string(e.what()) == "boom";
    }
  });
  EXPECT_TRUE(caught);
}

TEST(GuiThread, OnTheGuiThreadTheCallRunsAtOnce) {
  int calls = 0;
  RunOnGuiThread([&] { ++calls; });  // no pump in between
  EXPECT_EQ(calls, 1);
}

TEST(GuiThread, ClosingGuiReleasesAWaitingWorkerAndTheCallNeverRuns) {
  std::atomic<bool> ran{false};
  std::atomic<bool> gone{false};
  std::atomic<bool> finished{false};
  // The GUI thread does not pump, so the call cannot start before closing.
  std::thread worker([&] {
    try {
      RunOnGuiThread([&] { ran = true; });
    } catch (const GuiGone&) {
      gone = true;
    }
    finished = true;
  });
  // No pumping during these 60 ms, so the worker's call stays queued and the worker stays blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_FALSE(finished.load()) << "the worker did not wait for the answer";
  SetGuiClosing(true);
  worker.join();
  EXPECT_TRUE(gone.load());
  // The queued call is still delivered later, and must do nothing.
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_FALSE(ran.load());
  SetGuiClosing(false);
}

TEST(GuiThread, WhileClosingAWorkerIsRefusedAtOnce) {
  // Closing is set before the worker starts, so its call is refused without waiting and the join
  // needs no pumping.
  SetGuiClosing(true);
  bool gone = false;
  std::thread worker([&] {
    try {
      RunOnGuiThread([] { return 1; });
    } catch (const GuiGone&) {
      gone = true;
    }
  });
  worker.join();
  SetGuiClosing(false);
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace ostrel
