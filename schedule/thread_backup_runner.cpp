#include "schedule/thread_backup_runner.h"

#include <memory>
#include <utility>

#include "commands/command_line_backup.h"

namespace ostrel {

struct CThreadBackupRunner::Worker {
  std::thread thread;
  bool finished = false;
};

CThreadBackupRunner::CThreadBackupRunner(Ui& ui, ProgressMaker makeProgress,
                                         Post post)
    : m_ui(ui),
      m_makeProgress(std::move(makeProgress)),
      m_post(std::move(post)) {}

CThreadBackupRunner::~CThreadBackupRunner() {
  for (Worker& worker : m_workers) {
    if (worker.thread.joinable()) worker.thread.join();
  }
}

void CThreadBackupRunner::StartBackup(const std::string& reference,
                                      const std::string& registryPath,
                                      Ended ended) {
  JoinFinished();
  Worker* worker = nullptr;
  {
    const std::lock_guard lock(m_mutex);
    worker = &m_workers.emplace_back();
  }
  // Shared with the thread, so the end is still at hand when no thread
  // could be made.
  auto end = std::make_shared<Ended>(std::move(ended));
  try {
    std::shared_ptr<Progress> progress = m_makeProgress();
    worker->thread = std::thread([this, worker, reference, registryPath, end,
                                  progress = std::move(progress)]() mutable {
      int status = kRunBroken;
      try {
        CCommandLineBackup driver(m_ui, *progress);
        status = driver.Run(reference, registryPath);
      } catch (...) {
        // The driver shows its own errors and never throws; whatever else
        // escapes (memory ran out) must still end the run, or its timer
        // would read "Run" for ever.
      }
      progress.reset();
      m_post([end, status] { (*end)(status); });
      const std::lock_guard lock(m_mutex);
      worker->finished = true;
    });
  } catch (...) {
    // No thread, no backup: the run ends at once, through the same post.
    {
      const std::lock_guard lock(m_mutex);
      m_workers.pop_back();
    }
    m_post([end] { (*end)(kRunBroken); });
  }
}

void CThreadBackupRunner::JoinFinished() {
  std::list<Worker> finished;
  {
    const std::lock_guard lock(m_mutex);
    for (auto it = m_workers.begin(); it != m_workers.end();) {
      const auto next = std::next(it);
      if (it->finished) finished.splice(finished.end(), m_workers, it);
      it = next;
    }
  }
  for (Worker& worker : finished) worker.thread.join();
}

}  // namespace ostrel
