#include "schedule/thread_backup_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

#include "schedule/backup_scheduler.h"
#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;

// What the window's PostToGuiThread does, with the test's thread standing in
// for the GUI thread: calls queue up until the test runs them.
class PostedCalls {
 public:
  void Post(std::function<void()> call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
    m_ready.notify_all();
  }

  // Runs the next posted call; false when none came in time (a hang guard,
  // not a speed target).
  bool RunNext() {
    std::unique_lock lock(m_mutex);
    if (!m_ready.wait_for(lock, 120s, [this] { return !m_calls.empty(); }))
      return false;
    std::function<void()> call = std::move(m_calls.front());
    m_calls.pop_front();
    lock.unlock();
    call();
    return true;
  }

  bool Empty() {
    const std::lock_guard lock(m_mutex);
    return m_calls.empty();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<std::function<void()>> m_calls;
};

// The registry and project "Site" (number 3) of the backup tests, backed up
// for real by the command-line driver on the runner's threads.
class ThreadBackupRunnerTest : public BackupTest {
 protected:
  PostedCalls m_posted;
  CThreadBackupRunner m_runner{
      m_ui, [] { return std::make_unique<ScriptedProgress>(); },
      [this](std::function<void()> call) { m_posted.Post(std::move(call)); }};
};

TEST_F(ThreadBackupRunnerTest, BacksTheProjectUpAndPostsItsEnd) {
  int status = -2;
  m_runner.StartBackup("#3", m_tree.Path("Ostrel.ini"),
                       [&status](int ended) { status = ended; });
  ASSERT_TRUE(m_posted.RunNext());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(m_ui.Count(), 0u);
}

// A timer through the real driver: a failed run shows the driver's error,
// ends like any other, and the timer goes on to back up at its next firing.
TEST_F(ThreadBackupRunnerTest, TimerRunsTheDriverAndOutlivesAFailedRun) {
  SetSettings(ostrel::testing::SettingsText(
      {.noInterruption = true, .infinity = true}));
  CBackupScheduler scheduler(m_tree.Path("Ostrel.ini"), m_runner,
                             [] { return std::time_t{0}; });
  struct FailedRuns : SchedulerObserver {
    void RowsChanged() override {}
    void ShutdownFailed(const std::string&) override {}
    void RunFailed(const std::string& title, int status) override {
      seen.push_back(title + " " + std::to_string(status));
    }
    std::vector<std::string> seen;
  } failed;
  scheduler.SetObserver(&failed);
  const auto t0 = CBackupScheduler::Clock::now();
  ASSERT_TRUE(scheduler.Start("Site", 0, 0, true, t0));
  std::filesystem::rename(m_tree.Path("work"), m_tree.Path("moved"));

  scheduler.Tick(t0 + 30s);
  EXPECT_EQ(scheduler.Rows().at(0).status, "Run");
  ASSERT_TRUE(m_posted.RunNext());
  EXPECT_EQ(Boxes(), "Backup...|Error #7 Project path not found!\n");
  EXPECT_EQ(failed.seen, std::vector<std::string>{"Site 7"});
  EXPECT_EQ(m_ui.Last().owner, nullptr);
  EXPECT_EQ(scheduler.Rows().at(0).events, "1");
  EXPECT_EQ(scheduler.Rows().at(0).status, "Wait");
  EXPECT_EQ(Versions(), "");

  std::filesystem::rename(m_tree.Path("moved"), m_tree.Path("work"));
  scheduler.Tick(t0 + 60s);
  ASSERT_TRUE(m_posted.RunNext());
  EXPECT_EQ(scheduler.Rows().at(0).events, "2");
  EXPECT_EQ(scheduler.Rows().at(0).status, "Wait");
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(m_ui.Count(), 1u);
  EXPECT_TRUE(m_posted.Empty());
}

}  // namespace
}  // namespace ostrel::testing
