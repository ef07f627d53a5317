#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace ostrel::platform {
namespace {

constexpr auto kWait = std::chrono::seconds(10);

using Handler = void (*)(int);

Handler CurrentHandler(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

// Puts a signal's action back as it was when the test began.
class KeptAction {
 public:
  explicit KeptAction(int signal) : m_nSignal(signal) {
    sigaction(signal, nullptr, &m_action);
  }
  ~KeptAction() { sigaction(m_nSignal, &m_action, nullptr); }

 private:
  int m_nSignal;
  struct sigaction m_action {};
};

TEST(InterruptWatch, FirstSignalRunsTheCallbackOnceAndRestoresDefaults) {
  for (const int first : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(first);
    const KeptAction keptInt(SIGINT);
    const KeptAction keptTerm(SIGTERM);
    std::atomic<int> calls{0};
    std::promise<std::thread::id> ranOn;
    auto watch = WatchInterrupts([&] {
      if (++calls == 1) ranOn.set_value(std::this_thread::get_id());
    });
    ASSERT_TRUE(watch);
    EXPECT_NE(CurrentHandler(SIGINT), SIG_DFL);
    EXPECT_NE(CurrentHandler(SIGTERM), SIG_DFL);

    raise(first);
    auto ran = ranOn.get_future();
    ASSERT_EQ(ran.wait_for(kWait), std::future_status::ready);
    // Not in the handler, which ran on this thread.
    EXPECT_NE(ran.get(), std::this_thread::get_id());
    // From now on a signal ends the process, whichever came first.
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_DFL);
    EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
    watch.reset();
    EXPECT_EQ(calls.load(), 1);
  }
}

TEST(InterruptWatch, EndingTheWatchRunsNothingAndPutsBackTheOldActions) {
  const KeptAction keptInt(SIGINT);
  const KeptAction keptTerm(SIGTERM);
  signal(SIGINT, SIG_IGN);
  signal(SIGTERM, SIG_DFL);
  std::atomic<int> calls{0};
  {
    auto watch = WatchInterrupts([&] { ++calls; });
    ASSERT_TRUE(watch);
  }
  EXPECT_EQ(calls.load(), 0);
  EXPECT_EQ(CurrentHandler(SIGINT), SIG_IGN);
  EXPECT_EQ(CurrentHandler(SIGTERM), SIG_DFL);
  // And a new watch works after the old one ended.
  std::promise<void> ran;
  auto watch = WatchInterrupts([&] { ran.set_value(); });
  ASSERT_TRUE(watch);
  raise(SIGINT);
  EXPECT_EQ(ran.get_future().wait_for(kWait), std::future_status::ready);
}

// The second signal must end the process even though the first one only
// asked for a stop; checked in a child process, which it ends.
TEST(InterruptWatch, SecondSignalEndsTheProcessAtOnce) {
  const struct {
    int first;
    int second;
  } cases[] = {{SIGINT, SIGINT}, {SIGTERM, SIGINT}, {SIGINT, SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::atomic<bool> stopped{false};
      auto watch = WatchInterrupts([&] { stopped = true; });
      if (!watch) _exit(3);
      raise(c.first);
      const auto end = std::chrono::steady_clock::now() + kWait;
      while (!stopped && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!stopped) _exit(4);
      raise(c.second);
      _exit(5);  // still here: the second signal was swallowed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.second);
  }
}

}  // namespace
}  // namespace ostrel::platform
