// CBackupScheduler: the running backup timers, one per project, and the rows
// the Manage Backup Timers window shows for them.
//
// Single-threaded: every call, and every `ended` callback of the runner,
// comes on one thread (the window's). Time is handed in: the owner calls
// Tick with the steady clock's now (a wx timer does it in the program, the
// tests use a made-up clock), and Start takes the time it starts at. A timer
// first fires one interval after its start, then every interval; a Tick late
// by several intervals fires once, as a platform timer does.
//
// A timer follows its project, not its number: it is bound to the project's
// registry section (its title) and looks the number up in "Project Index" at
// every firing, so renumbering moves its row and a removed project ends its
// timer. A firing runs "#N" with the number found then, through the runner.
//
// The project's Timer options ("backupSettings.ini") are read at every firing
// and after every run, so a change takes effect at the next one:
// - Interruption 1: a firing while the timer's last run still goes is
//   skipped. With 0 the firing waits and one run starts as soon as the
//   current one ends; later firings meanwhile add nothing. One project never
//   has two backups at once.
// - Infinity 0: the timer ends (its row goes) after a run.
// - Shutdown 1: the machine is shut down after each run
//   (platform::RequestShutdown), and a firing that waited for that run is
//   dropped; the observer hears when the shutdown failed.
//
// Runs are tracked by timer identity, never by row position: stopping rows
// while a backup runs leaves the run's end nothing stale to touch.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schedule/backup_runner.h"

namespace ostrel {

// One row of the Manage Backup Timers list, in its column order.
struct TimerRow {
  std::string number;  // as the project list shows it, with leading zeros
  std::string title;
  std::string timer;   // the interval's text, "00:00:30"
  std::string setAt;   // local time of the start, "%H:%M:%S"
  std::string events;  // "0" repeating, "Once" one-shot; then the run count
  std::string status;  // "Wait" or "Run"
};

// Told, on the scheduler's thread, what the window shows.
class SchedulerObserver {
 public:
  virtual ~SchedulerObserver() = default;
  // Rows were added, removed, renumbered or changed their columns.
  virtual void RowsChanged() = 0;
  // A run of `title`'s timer asked for a shutdown that did not happen.
  virtual void ShutdownFailed(const std::string& title) = 0;
  // A run of `title`'s timer ended with `status` (an error number, or
  // kRunBroken); the driver has shown its error already.
  virtual void RunFailed(const std::string& title, int status) = 0;
};

class CBackupScheduler {
 public:
  using Clock = std::chrono::steady_clock;

  // `wallClock` gives the time the "Set At" column shows.
  CBackupScheduler(std::string registryPath, BackupRunner& runner,
                   std::function<std::time_t()> wallClock);
  ~CBackupScheduler();
  CBackupScheduler(const CBackupScheduler&) = delete;
  CBackupScheduler& operator=(const CBackupScheduler&) = delete;

  // Null: nobody is told.
  void SetObserver(SchedulerObserver* observer) { m_pObserver = observer; }

  // Starts the timer of the project titled `title`. False, and nothing
  // changes, when the registry does not list the project or it has a timer.
  // `repeating` is what the row's Events column shows; whether the timer
  // goes on after a run is the project's Infinity option at that moment.
  bool Start(const std::string& title, int hours, int minutes, bool repeating,
             Clock::time_point now);
  // Ends the project's timer, if it has one; a run that goes on is left to
  // finish, and its end changes nothing here.
  void Stop(const std::string& title);
  // The window's Stop Timers: the rows at `selected` (indices into the last
  // Rows()) go, all of them, however they lie. No index (nothing selected,
  // or the person's last click hit no row) stops nothing; an index past the
  // rows is ignored.
  void StopRows(const std::vector<int>& selected);
  void StopAll();

  // Fires every timer that is due at `now`.
  void Tick(Clock::time_point now);
  // When the next timer is due; none without timers.
  std::optional<Clock::time_point> NextFiring() const;

  // The project list changed (renumbered, removed, deleted): rows take their
  // projects' new numbers, and timers of projects no longer listed end.
  void ProjectsChanged();

  bool HasTimer(const std::string& title) const;
  // Whether a timed backup runs now: a row reads "Run", or the timer of a
  // run still going was stopped meanwhile. The window stays open for them.
  bool AnyRunning() const;
  // Sorted by their number text.
  std::vector<TimerRow> Rows() const;

 private:
  struct Timer;

  Timer* Find(std::uint64_t id);
  void Remove(std::uint64_t id);
  // Called before a timer goes: its run, if one goes, still counts.
  void KeepRunInMind(const Timer& timer);
  // Whether a backup of the timer's project runs now.
  bool Busy(const Timer& timer) const;
  void Fire(std::uint64_t id);
  void StartRun(Timer& timer);
  void RunEnded(std::uint64_t id, int status);
  // The project's number now; false when the registry lists it no more.
  bool Renumber(Timer& timer) const;
  void Changed();

  std::string m_strRegistryPath;
  BackupRunner& m_runner;
  std::function<std::time_t()> m_wallClock;
  SchedulerObserver* m_pObserver = nullptr;
  std::vector<std::unique_ptr<Timer>> m_timers;
  std::uint64_t m_nNextId = 1;
  // Timers stopped while their backup ran, until that backup ends.
  struct StoppedRun {
    std::uint64_t id;
    std::string title;
  };
  std::vector<StoppedRun> m_stoppedRuns;
  // Run ends handed back after this object is gone find it expired.
  std::shared_ptr<CBackupScheduler*> m_self;
};

}  // namespace ostrel
