// CWorkerThreads: the threads a window runs its long tasks on. Each task
// gets a thread of its own. A thread whose task has returned is joined by
// the next Start or ReapFinished, which never wait for a task still
// running; so a window that stays open for weeks holds only the threads of
// the tasks that run. JoinAll (also run by the destructor) waits for every
// task: the window calls it before the objects the tasks use go.
//
// Start, ReapFinished, JoinAll and HeldCount are called on the owner's
// thread. `onFinished` runs on each worker thread after its task, once the
// thread counts as finished, and is the last thing the thread does: the
// window posts a ReapFinished from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <thread>

namespace ostrel {

class CWorkerThreads {
 public:
  explicit CWorkerThreads(std::function<void()> onFinished = {});
  ~CWorkerThreads();
  CWorkerThreads(const CWorkerThreads&) = delete;
  CWorkerThreads& operator=(const CWorkerThreads&) = delete;

  // Reaps the finished threads, then runs `task` on a new one.
  void Start(std::function<void()> task);
  // Joins the threads whose task has returned.
  void ReapFinished();
  // Joins every thread, waiting for the tasks still running.
  void JoinAll();
  // The threads not joined yet, running or finished.
  std::size_t HeldCount() const { return m_workers.size(); }

 private:
  struct Worker {
    std::atomic<bool> finished{false};
    std::thread thread;
  };

  const std::function<void()> m_onFinished;
  // A list, so a running thread's flag keeps its place while others go.
  std::list<Worker> m_workers;
};

}  // namespace ostrel
