#include "schedule/backup_scheduler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;
using Clock = CBackupScheduler::Clock;

// Remembers each backup asked for; the test ends them when it likes.
class RecordingRunner : public BackupRunner {
 public:
  struct Started {
    std::string reference;
    std::string registryPath;
    Ended ended;
  };

  void StartBackup(const std::string& reference,
                   const std::string& registryPath, Ended ended) override {
    m_started.push_back({reference, registryPath, std::move(ended)});
  }

  std::vector<std::string> References() const {
    std::vector<std::string> references;
    for (const Started& s : m_started) references.push_back(s.reference);
    return references;
  }
  // Ends the n-th backup started (from 0) with `status`, as its thread's
  // post would.
  void End(std::size_t n, int status = 0) {
    ASSERT_LT(n, m_started.size());
    m_started[n].ended(status);
  }

  std::vector<Started> m_started;
};

class RecordingObserver : public SchedulerObserver {
 public:
  void RowsChanged() override { ++m_nChanges; }
  void ShutdownFailed(const std::string& title) override {
    m_failedShutdowns.push_back(title);
  }
  void RunFailed(const std::string& title, int status) override {
    m_failedRuns.push_back(title + " " + std::to_string(status));
  }

  int m_nChanges = 0;
  std::vector<std::string> m_failedShutdowns;
  std::vector<std::string> m_failedRuns;
};

// The rows as "number|title|timer|set at|events|status" lines.
std::vector<std::string> Lines(const std::vector<TimerRow>& rows) {
  std::vector<std::string> lines;
  for (const TimerRow& r : rows) {
    lines.push_back(r.number + "|" + r.title + "|" + r.timer + "|" + r.setAt +
                    "|" + r.events + "|" + r.status);
  }
  return lines;
}

// Three projects, "Alpha", "Beta" and "Site", numbered 1 to 3, each with a
// backup folder holding its settings; the wall clock reads 01:01:01 UTC.
class BackupSchedulerTest : public ::testing::Test {
 protected:
  BackupSchedulerTest() {
    tzset();
    m_scheduler.SetObserver(&m_observer);
    WriteRegistry({"Alpha", "Beta", "Site"});
    for (const char* title : {"Alpha", "Beta", "Site"})
      SetTimerOptions(title, {.noInterruption = true, .infinity = true});
  }
  ~BackupSchedulerTest() override {
    m_tz.reset();
    tzset();
  }

  struct Options {
    bool noInterruption = false;
    bool infinity = false;
    bool shutdown = false;
  };

  // The registry with these titles, numbered in this order.
  void WriteRegistry(const std::vector<std::string>& titles) {
    std::string index =
        "[Project Index]\nNumber=" + std::to_string(titles.size()) + "\n";
    std::string sections;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      index += std::to_string(i + 1) + "=" + titles[i] + "\n";
      sections += "[" + titles[i] + "]\nName=" + titles[i] +
                  "\nPath=" + m_tree.Path(titles[i]) +
                  "/\nBackup=" + m_tree.Path(titles[i] + "-bak") +
                  "/\nDelete=0\n";
    }
    m_tree.Write("Ostrel.ini", index + sections);
  }

  void SetTimerOptions(const std::string& title, const Options& o) {
    m_tree.Write(title + "-bak/backupSettings.ini",
                 SettingsText({.noInterruption = o.noInterruption,
                               .infinity = o.infinity,
                               .shutdown = o.shutdown}));
  }

  std::vector<std::string> RowLines() const {
    return Lines(m_scheduler.Rows());
  }

  const Clock::time_point m_t0 = Clock::time_point() + 1000h;
  std::unique_ptr<ScopedEnv> m_tz = std::make_unique<ScopedEnv>("TZ", "UTC");
  TempTree m_tree;
  RecordingRunner m_runner;
  RecordingObserver m_observer;
  CBackupScheduler m_scheduler{m_tree.Path("Ostrel.ini"), m_runner,
                               [] { return std::time_t{3661}; }};
};

TEST_F(BackupSchedulerTest, ShortestTimerFiresEveryThirtySeconds) {
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"03|Site|00:00:30|01:01:01|0|Wait"});
  EXPECT_EQ(m_scheduler.NextFiring(), m_t0 + 30s);

  m_scheduler.Tick(m_t0 + 29999ms);
  EXPECT_TRUE(m_runner.m_started.empty());
  m_scheduler.Tick(m_t0 + 30s);
  ASSERT_EQ(m_runner.References(), std::vector<std::string>{"#3"});
  EXPECT_EQ(m_runner.m_started[0].registryPath, m_tree.Path("Ostrel.ini"));
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"03|Site|00:00:30|01:01:01|1|Run"});
  EXPECT_TRUE(m_scheduler.AnyRunning());

  m_runner.End(0);
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"03|Site|00:00:30|01:01:01|1|Wait"});
  EXPECT_FALSE(m_scheduler.AnyRunning());

  m_scheduler.Tick(m_t0 + 59s);
  EXPECT_EQ(m_runner.m_started.size(), 1u);
  // A late tick fires once, and the next firing keeps the start's rhythm.
  m_scheduler.Tick(m_t0 + 95s);
  EXPECT_EQ(m_runner.m_started.size(), 2u);
  EXPECT_EQ(m_scheduler.NextFiring(), m_t0 + 120s);
  m_runner.End(1);
  EXPECT_EQ(m_scheduler.Rows().at(0).events, "2");
}

// Nobody may be watching a timed backup: a failure is told beyond the
// driver's own box, and the timer goes on.
TEST_F(BackupSchedulerTest, AFailedRunIsToldAndTheTimerGoesOn) {
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  m_scheduler.Tick(m_t0 + 30s);
  m_runner.End(0, 7);
  EXPECT_EQ(m_observer.m_failedRuns, std::vector<std::string>{"Site 7"});
  EXPECT_EQ(m_scheduler.Rows().at(0).status, "Wait");

  m_scheduler.Tick(m_t0 + 60s);
  ASSERT_EQ(m_runner.m_started.size(), 2u);
  m_runner.End(1, 0);
  EXPECT_EQ(m_observer.m_failedRuns.size(), 1u) << "a good run is no news";
}

TEST_F(BackupSchedulerTest, OneShotTimerRunsOnceAndItsRowGoes) {
  SetTimerOptions("Site", {.noInterruption = true, .infinity = false});
  ASSERT_TRUE(m_scheduler.Start("Site", 1, 5, false, m_t0));
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"03|Site|01:05:00|01:01:01|Once|Wait"});

  m_scheduler.Tick(m_t0 + 65min);
  EXPECT_EQ(m_scheduler.Rows().at(0).events, "1");
  // Still due while it runs, but never twice at once.
  m_scheduler.Tick(m_t0 + 130min);
  EXPECT_EQ(m_runner.m_started.size(), 1u);

  m_runner.End(0);
  EXPECT_TRUE(m_scheduler.Rows().empty());
  EXPECT_FALSE(m_scheduler.HasTimer("Site"));
  EXPECT_EQ(m_scheduler.NextFiring(), std::nullopt);
  m_scheduler.Tick(m_t0 + 1000h);
  EXPECT_EQ(m_runner.m_started.size(), 1u);
}

// A run outlasting several intervals: with No Interruption the firings
// meanwhile are skipped; without it one (only one) run follows right after. The
// option is read at the firing, not at the start.
TEST_F(BackupSchedulerTest, FiringsDuringARunAreSkippedOrWaitForIt) {
  for (const bool noInterruption : {true, false}) {
    SCOPED_TRACE(noInterruption ? "No Interruption" : "interruptions allowed");
    SetTimerOptions("Site",
                    {.noInterruption = !noInterruption, .infinity = true});
    RecordingRunner runner;
    CBackupScheduler scheduler(m_tree.Path("Ostrel.ini"), runner,
                               [] { return std::time_t{0}; });
    ASSERT_TRUE(scheduler.Start("Site", 0, 0, true, m_t0));
    SetTimerOptions("Site",
                    {.noInterruption = noInterruption, .infinity = true});

    scheduler.Tick(m_t0 + 30s);
    for (const auto later : {60s, 90s, 120s}) scheduler.Tick(m_t0 + later);
    EXPECT_EQ(runner.m_started.size(), 1u);

    runner.End(0);
    if (noInterruption) {
      EXPECT_EQ(runner.m_started.size(), 1u);
      EXPECT_EQ(Lines(scheduler.Rows()).at(0),
                "03|Site|00:00:30|00:00:00|1|Wait");
    } else {
      EXPECT_EQ(runner.References(), (std::vector<std::string>{"#3", "#3"}));
      EXPECT_EQ(Lines(scheduler.Rows()).at(0),
                "03|Site|00:00:30|00:00:00|2|Run");
      runner.End(1);
      EXPECT_EQ(runner.m_started.size(), 2u);
    }
    // The next firing runs as usual.
    scheduler.Tick(m_t0 + 150s);
    EXPECT_EQ(scheduler.Rows().at(0).status, "Run");
  }
}

TEST_F(BackupSchedulerTest,
       StopTimersStopsEverySelectedRowAndNothingWithoutOne) {
  // Started out of order; the rows come sorted by number.
  for (const char* title : {"Site", "Alpha", "Beta"})
    ASSERT_TRUE(m_scheduler.Start(title, 0, 1, true, m_t0));
  EXPECT_FALSE(m_scheduler.Start("Beta", 0, 5, true, m_t0));
  EXPECT_FALSE(m_scheduler.Start("Gamma", 0, 5, true, m_t0));
  ASSERT_EQ(m_scheduler.Rows().size(), 3u);
  EXPECT_EQ(m_scheduler.Rows()[0].title, "Alpha");
  EXPECT_EQ(m_scheduler.Rows()[2].title, "Site");

  const int changes = m_observer.m_nChanges;
  m_scheduler.StopRows({});
  EXPECT_EQ(m_scheduler.Rows().size(), 3u);
  EXPECT_EQ(m_observer.m_nChanges, changes);

  m_scheduler.StopRows({1, 0, 7});
  ASSERT_EQ(m_scheduler.Rows().size(), 1u);
  EXPECT_EQ(m_scheduler.Rows()[0].title, "Site");
  EXPECT_GT(m_observer.m_nChanges, changes);
  m_scheduler.Tick(m_t0 + 1min);
  EXPECT_EQ(m_runner.References(), std::vector<std::string>{"#3"});
}

// A run's end finds its timer by identity: a timer stopped while it ran is
// not revived, and the rows left in its place are not touched.
TEST_F(BackupSchedulerTest, RunOfAStoppedTimerTouchesNoRowButStillCounts) {
  ASSERT_TRUE(m_scheduler.Start("Alpha", 0, 0, true, m_t0));
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  m_scheduler.Tick(m_t0 + 30s);
  ASSERT_EQ(m_runner.References(), (std::vector<std::string>{"#1", "#3"}));

  m_scheduler.StopRows({0});  // Alpha, running
  EXPECT_FALSE(m_scheduler.HasTimer("Alpha"));
  // Started again at once: its firings still wait for the old run, which
  // is the same project's backup.
  SetTimerOptions("Alpha", {.noInterruption = false, .infinity = true});
  ASSERT_TRUE(m_scheduler.Start("Alpha", 0, 0, true, m_t0 + 30s));
  m_scheduler.Tick(m_t0 + 60s);
  EXPECT_EQ(m_runner.m_started.size(), 2u);
  m_runner.End(0);
  EXPECT_EQ(m_runner.References(),
            (std::vector<std::string>{"#1", "#3", "#1"}));
  m_scheduler.Stop("Alpha");
  m_runner.End(2);
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"03|Site|00:00:30|01:01:01|1|Run"});

  // No row reads "Run" now, but a backup still runs: the window must wait.
  m_scheduler.StopAll();
  EXPECT_TRUE(m_scheduler.Rows().empty());
  EXPECT_TRUE(m_scheduler.AnyRunning());
  m_runner.End(1);
  EXPECT_TRUE(m_scheduler.Rows().empty());
  EXPECT_FALSE(m_scheduler.AnyRunning());
}

// The timer follows its project's title: a reordered list moves its row's
// number and the number it backs up; a removed project ends its timer.
TEST_F(BackupSchedulerTest, TimerFollowsItsProjectThroughTheList) {
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  ASSERT_TRUE(m_scheduler.Start("Beta", 0, 0, true, m_t0));

  WriteRegistry({"Site", "Alpha", "Beta"});
  m_scheduler.ProjectsChanged();
  EXPECT_EQ(RowLines(),
            (std::vector<std::string>{"01|Site|00:00:30|01:01:01|0|Wait",
                                      "03|Beta|00:00:30|01:01:01|0|Wait"}));

  // Reordered behind its back: the firing finds the number anew.
  WriteRegistry({"Beta", "Site", "Alpha"});
  m_scheduler.Tick(m_t0 + 30s);
  EXPECT_EQ(m_runner.References(), (std::vector<std::string>{"#2", "#1"}));
  m_runner.End(0);
  m_runner.End(1);

  // Gone from the list: at the next firing, or when the window says so.
  WriteRegistry({"Alpha", "Beta"});
  m_scheduler.Tick(m_t0 + 60s);
  EXPECT_EQ(m_runner.References(),
            (std::vector<std::string>{"#2", "#1", "#2"}));
  EXPECT_EQ(RowLines(),
            std::vector<std::string>{"02|Beta|00:00:30|01:01:01|2|Run"});
  WriteRegistry({"Alpha"});
  m_scheduler.ProjectsChanged();
  EXPECT_TRUE(m_scheduler.Rows().empty());
  m_runner.End(2);
  EXPECT_TRUE(m_scheduler.Rows().empty());
}

TEST_F(BackupSchedulerTest, NumbersArePaddedForTheListsCount) {
  std::vector<std::string> titles;
  for (int i = 1; i <= 120; ++i) titles.push_back("P" + std::to_string(i));
  titles[2] = "Site";
  titles[101] = "Beta";
  WriteRegistry(titles);
  ASSERT_TRUE(m_scheduler.Start("Beta", 0, 0, true, m_t0));
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  EXPECT_EQ(m_scheduler.Rows().at(0).number, "003");
  EXPECT_EQ(m_scheduler.Rows().at(1).number, "102");
  m_scheduler.Tick(m_t0 + 30s);
  EXPECT_EQ(m_runner.References(), (std::vector<std::string>{"#102", "#3"}));
}

// Shutdown 1 asks for a shutdown after each run; a refused one is told.
TEST_F(BackupSchedulerTest, ShutdownRunsTheCommandAfterEachRun) {
  struct Case {
    bool shutdown;
    int exitCode;
    std::string calls;
    std::vector<std::string> failed;
  };
  const std::vector<Case> cases = {
      {false, 0, "", {}},
      {true, 0, "off\noff\n", {}},
      {true, 1, "off\noff\n", {"Site", "Site"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.shutdown << " exit " << c.exitCode);
    TempTree scripts;
    scripts.Write("power-off", "#!/bin/sh\necho off >> \"" +
                                   scripts.Path("calls") + "\"\nexit " +
                                   std::to_string(c.exitCode) + "\n");
    ASSERT_EQ(chmod(scripts.Path("power-off").c_str(), 0755), 0);
    const ScopedEnv command("OSTREL_SHUTDOWN_COMMAND",
                            scripts.Path("power-off"));
    scripts.Write("calls", "");
    SetTimerOptions(
        "Site",
        {.noInterruption = true, .infinity = true, .shutdown = c.shutdown});
    RecordingRunner runner;
    RecordingObserver observer;
    CBackupScheduler scheduler(m_tree.Path("Ostrel.ini"), runner,
                               [] { return std::time_t{0}; });
    scheduler.SetObserver(&observer);
    ASSERT_TRUE(scheduler.Start("Site", 0, 0, true, m_t0));

    scheduler.Tick(m_t0 + 30s);
    EXPECT_EQ(scripts.Read("calls"), "");  // not before the run ended
    runner.End(0);
    scheduler.Tick(m_t0 + 60s);
    runner.End(1);

    EXPECT_EQ(scripts.Read("calls"), c.calls);
    EXPECT_EQ(observer.m_failedShutdowns, c.failed);
  }
}

// The machine goes down after the run: a firing that waited for it starts
// no backup the shutdown would cut short.
TEST_F(BackupSchedulerTest, ShutdownDropsTheRunThatWaited) {
  TempTree scripts;
  scripts.Write("power-off",
                "#!/bin/sh\ntouch \"" + scripts.Path("called") + "\"\n");
  ASSERT_EQ(chmod(scripts.Path("power-off").c_str(), 0755), 0);
  const ScopedEnv command("OSTREL_SHUTDOWN_COMMAND", scripts.Path("power-off"));
  SetTimerOptions("Site", {.infinity = true, .shutdown = true});
  ASSERT_TRUE(m_scheduler.Start("Site", 0, 0, true, m_t0));
  m_scheduler.Tick(m_t0 + 30s);
  m_scheduler.Tick(m_t0 + 60s);  // waits: interruptions are allowed

  m_runner.End(0);
  EXPECT_EQ(m_runner.m_started.size(), 1u);
  EXPECT_TRUE(platform::PathExists(scripts.Path("called")));
  EXPECT_EQ(m_scheduler.Rows().at(0).status, "Wait");
}

}  // namespace
}  // namespace ostrel::testing
