// The timers live in first-started order; the rows are sorted only when they
// are asked for, so no index into them is ever kept.
#include "schedule/backup_scheduler.h"

#include <algorithm>
#include <utility>

#include "core/profile_file.h"
#include "platform/clock.h"
#include "platform/shutdown.h"
#include "projects/project_number.h"
#include "projects/project_registry.h"
#include "projects/project_settings.h"
#include "schedule/timer_interval.h"

namespace ostrel {
namespace {

constexpr char kWaitStatus[] = "Wait";
constexpr char kRunStatus[] = "Run";

// Where the registry lists a project now.
struct ListedProject {
  int number = 0;
  int count = 0;
  std::string backupFolder;
};

// Read from one snapshot, so the number and the folder belong together even
// while the window rewrites the file.
std::optional<ListedProject> FindListedProject(const std::string& registryPath,
                                               const std::string& title) {
  if (title.empty()) return std::nullopt;
  const CProfileSnapshot registry = CProfileFile(registryPath).Snapshot();
  const int count = registry.ReadInt(kRegistrySection, kRegistryCountKey);
  for (int n = 1; n <= count; ++n) {
    if (registry.ReadIndexed(kRegistrySection, n) != title) continue;
    return ListedProject{n, count,
                         registry.ReadString(title, kProjectBackupKey)};
  }
  return std::nullopt;
}

TimerOptions ReadTimerOptions(const std::string& backupFolder) {
  return CProjectSettings(backupFolder).Load().Timer();
}

}  // namespace

struct CBackupScheduler::Timer {
  std::uint64_t id = 0;
  std::string title;  // the registry section the timer follows
  std::string numberText;
  int number = 0;
  std::string backupFolder;
  std::string timerText;
  std::string setAt;
  std::string events;
  std::chrono::milliseconds interval{};
  Clock::time_point due;
  bool running = false;
  // A firing came while running, with interruptions allowed: one run more.
  bool waiting = false;
  int runs = 0;
};

CBackupScheduler::CBackupScheduler(std::string registryPath,
                                   BackupRunner& runner,
                                   std::function<std::time_t()> wallClock)
    : m_strRegistryPath(std::move(registryPath)),
      m_runner(runner),
      m_wallClock(std::move(wallClock)),
      m_self(std::make_shared<CBackupScheduler*>(this)) {}

CBackupScheduler::~CBackupScheduler() = default;

bool CBackupScheduler::Start(const std::string& title, int hours, int minutes,
                             bool repeating, Clock::time_point now) {
  if (HasTimer(title)) return false;
  auto timer = std::make_unique<Timer>();
  timer->title = title;
  if (!Renumber(*timer)) return false;
  timer->id = m_nNextId++;
  timer->timerText = TimerText(hours, minutes);
  timer->setAt = platform::FormatLocalTime("%H:%M:%S", m_wallClock());
  timer->events = repeating ? "0" : "Once";
  timer->interval = std::chrono::milliseconds(TimerIntervalMs(hours, minutes));
  timer->due = now + timer->interval;
  m_timers.push_back(std::move(timer));
  Changed();
  return true;
}

void CBackupScheduler::Stop(const std::string& title) {
  const auto it =
      std::find_if(m_timers.begin(), m_timers.end(),
                   [&](const auto& timer) { return timer->title == title; });
  if (it == m_timers.end()) return;
  KeepRunInMind(**it);
  m_timers.erase(it);
  Changed();
}

void CBackupScheduler::StopRows(const std::vector<int>& selected) {
  // Every index names a row of one listing, taken before any row goes.
  const std::vector<TimerRow> rows = Rows();
  std::vector<std::string> titles;
  for (const int index : selected) {
    if (index >= 0 && static_cast<std::size_t>(index) < rows.size())
      titles.push_back(rows[static_cast<std::size_t>(index)].title);
  }
  if (titles.empty()) return;
  std::erase_if(m_timers, [&](const auto& timer) {
    if (std::find(titles.begin(), titles.end(), timer->title) == titles.end())
      return false;
    KeepRunInMind(*timer);
    return true;
  });
  Changed();
}

void CBackupScheduler::StopAll() {
  if (m_timers.empty()) return;
  for (const auto& timer : m_timers) KeepRunInMind(*timer);
  m_timers.clear();
  Changed();
}

void CBackupScheduler::Tick(Clock::time_point now) {
  // Ids first: a firing may end its own timer (its project is gone).
  std::vector<std::uint64_t> due;
  for (const auto& timer : m_timers) {
    if (timer->due > now) continue;
    // Firings missed while nobody ticked make one firing, not a burst.
    while (timer->due <= now) timer->due += timer->interval;
    due.push_back(timer->id);
  }
  for (const std::uint64_t id : due) Fire(id);
}

std::optional<CBackupScheduler::Clock::time_point>
CBackupScheduler::NextFiring() const {
  std::optional<Clock::time_point> next;
  for (const auto& timer : m_timers) {
    if (!next || timer->due < *next) next = timer->due;
  }
  return next;
}

void CBackupScheduler::ProjectsChanged() {
  const std::size_t before = m_timers.size();
  bool renumbered = false;
  std::erase_if(m_timers, [&](const auto& timer) {
    const std::string numberText = timer->numberText;
    if (!Renumber(*timer)) {
      KeepRunInMind(*timer);
      return true;
    }
    renumbered = renumbered || timer->numberText != numberText;
    return false;
  });
  if (renumbered || m_timers.size() != before) Changed();
}

bool CBackupScheduler::HasTimer(const std::string& title) const {
  return std::any_of(m_timers.begin(), m_timers.end(),
                     [&](const auto& timer) { return timer->title == title; });
}

bool CBackupScheduler::AnyRunning() const {
  return !m_stoppedRuns.empty() ||
         std::any_of(m_timers.begin(), m_timers.end(),
                     [](const auto& timer) { return timer->running; });
}

std::vector<TimerRow> CBackupScheduler::Rows() const {
  std::vector<TimerRow> rows;
  rows.reserve(m_timers.size());
  for (const auto& timer : m_timers) {
    rows.push_back({timer->numberText, timer->title, timer->timerText,
                    timer->setAt, timer->events,
                    timer->running ? kRunStatus : kWaitStatus});
  }
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const TimerRow& a, const TimerRow& b) { return a.number < b.number; });
  return rows;
}

CBackupScheduler::Timer* CBackupScheduler::Find(std::uint64_t id) {
  for (const auto& timer : m_timers) {
    if (timer->id == id) return timer.get();
  }
  return nullptr;
}

void CBackupScheduler::Remove(std::uint64_t id) {
  std::erase_if(m_timers, [&](const auto& timer) {
    if (timer->id != id) return false;
    KeepRunInMind(*timer);
    return true;
  });
}

void CBackupScheduler::KeepRunInMind(const Timer& timer) {
  if (timer.running) m_stoppedRuns.push_back({timer.id, timer.title});
}

bool CBackupScheduler::Busy(const Timer& timer) const {
  return timer.running ||
         std::any_of(
             m_stoppedRuns.begin(), m_stoppedRuns.end(),
             [&](const StoppedRun& run) { return run.title == timer.title; });
}

void CBackupScheduler::Fire(std::uint64_t id) {
  Timer* timer = Find(id);
  if (!timer) return;
  // The number is looked up now: the list may have been reordered since
  // the start, and "#N" must name this timer's project, not whichever
  // project took its old place.
  if (!Renumber(*timer)) {
    Remove(id);
    Changed();
    return;
  }
  if (Busy(*timer)) {
    // One project never has two backups at once (also not when its timer
    // was stopped and started again while a run went on): the firing is
    // skipped, or waits for the run to end.
    if (!ReadTimerOptions(timer->backupFolder).noInterruption)
      timer->waiting = true;
    Changed();
    return;
  }
  StartRun(*timer);
}

void CBackupScheduler::StartRun(Timer& timer) {
  timer.running = true;
  timer.waiting = false;
  timer.events = std::to_string(++timer.runs);
  const std::uint64_t id = timer.id;
  const std::weak_ptr<CBackupScheduler*> self = m_self;
  const std::string reference = "#" + std::to_string(timer.number);
  Changed();
  m_runner.StartBackup(reference, m_strRegistryPath, [self, id](int status) {
    if (const auto alive = self.lock()) (*alive)->RunEnded(id, status);
  });
}

void CBackupScheduler::RunEnded(std::uint64_t id, int status) {
  Timer* timer = Find(id);
  if (status != 0 && m_pObserver) {
    const auto stopped =
        std::find_if(m_stoppedRuns.begin(), m_stoppedRuns.end(),
                     [id](const StoppedRun& run) { return run.id == id; });
    const std::string title = timer                            ? timer->title
                              : stopped != m_stoppedRuns.end() ? stopped->title
                                                               : std::string();
    if (!title.empty()) m_pObserver->RunFailed(title, status);
  }
  if (!timer) {
    // Stopped while it ran: the person ended the timer, and its end asks
    // nothing more (no shutdown either), but a firing of the project's new
    // timer may wait for it.
    const auto stopped =
        std::find_if(m_stoppedRuns.begin(), m_stoppedRuns.end(),
                     [id](const StoppedRun& run) { return run.id == id; });
    if (stopped == m_stoppedRuns.end()) return;
    const std::string title = stopped->title;
    m_stoppedRuns.erase(stopped);
    for (const auto& next : m_timers) {
      if (next->title == title && next->waiting && !Busy(*next)) {
        StartRun(*next);
        break;
      }
    }
    return;
  }
  timer->running = false;
  if (!Renumber(*timer)) {
    Remove(id);
    Changed();
    return;
  }
  const TimerOptions options = ReadTimerOptions(timer->backupFolder);
  const std::string title = timer->title;
  // A machine about to shut down starts no further backup.
  const bool again = timer->waiting && options.infinity && !options.shutdown;
  timer->waiting = false;
  if (!options.infinity) Remove(id);
  if (again)
    StartRun(*timer);
  else
    Changed();
  if (options.shutdown && !platform::RequestShutdown() && m_pObserver)
    m_pObserver->ShutdownFailed(title);
}

bool CBackupScheduler::Renumber(Timer& timer) const {
  const std::optional<ListedProject> project =
      FindListedProject(m_strRegistryPath, timer.title);
  if (!project) return false;
  timer.number = project->number;
  timer.numberText = FormatProjectNumber(project->number, project->count);
  timer.backupFolder = project->backupFolder;
  return true;
}

void CBackupScheduler::Changed() {
  if (m_pObserver) m_pObserver->RowsChanged();
}

}  // namespace ostrel
