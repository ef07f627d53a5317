// CThreadBackupRunner: the program's BackupRunner. Each backup runs the
// command-line driver (CCommandLineBackup) on a thread of its own, exactly as
// `ostrel '#N'` would, with the driver's own boxes and progress.
//
// Threads: StartBackup returns at once. When the driver returns, the worker
// hands the `ended` callback to `post`, which must run it later on the
// scheduler's thread (the window passes PostToGuiThread); the runner never
// calls it itself. `post` is called from the worker threads, so it must be
// thread-safe. `ui` is shared by all runs and called from their threads;
// `makeProgress` gives each run a progress of its own, since two projects'
// backups may run at once. The destructor waits for the runs still going:
// `ui` and `post` must outlive it, and a window that destroys it while runs
// go first lets their calls to the GUI thread give up (SetGuiClosing), or
// the wait would never end.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/progress.h"
#include "core/ui.h"
#include "schedule/backup_runner.h"

namespace ostrel {

class CThreadBackupRunner : public BackupRunner {
 public:
  using Post = std::function<void(std::function<void()>)>;
  using ProgressMaker = std::function<std::unique_ptr<Progress>()>;

  CThreadBackupRunner(Ui& ui, ProgressMaker makeProgress, Post post);
  ~CThreadBackupRunner() override;
  CThreadBackupRunner(const CThreadBackupRunner&) = delete;
  CThreadBackupRunner& operator=(const CThreadBackupRunner&) = delete;

  void StartBackup(const std::string& reference,
                   const std::string& registryPath, Ended ended) override;

 private:
  struct Worker;

  // Joins the threads whose backups have ended.
  void JoinFinished();

  Ui& m_ui;
  ProgressMaker m_makeProgress;
  Post m_post;
  std::mutex m_mutex;  // guards the finished flags of m_workers
  std::list<Worker> m_workers;
};

}  // namespace ostrel
