// A finished flag is raised before `onFinished` runs, so a reap that
// `onFinished` triggers finds its thread finished; joining it then waits
// only for the thread's return from `onFinished`.
#include "ui/worker_threads.h"

#include <utility>

namespace ostrel {

CWorkerThreads::CWorkerThreads(std::function<void()> onFinished)
    : m_onFinished(std::move(onFinished)) {}

CWorkerThreads::~CWorkerThreads() { JoinAll(); }

void CWorkerThreads::Start(std::function<void()> task) {
  ReapFinished();
  Worker& worker = m_workers.emplace_back();
  try {
    worker.thread = std::thread([this, &worker, task = std::move(task)] {
      task();
      worker.finished = true;
      if (m_onFinished) m_onFinished();
    });
  } catch (...) {
    m_workers.pop_back();  // no thread: nothing to join
    throw;
  }
}

void CWorkerThreads::ReapFinished() {
  for (auto it = m_workers.begin(); it != m_workers.end();) {
    if (!it->finished) {
      ++it;
      continue;
    }
    it->thread.join();
    it = m_workers.erase(it);
  }
}

void CWorkerThreads::JoinAll() {
  for (Worker& worker : m_workers) {
    if (worker.thread.joinable()) worker.thread.join();
  }
  m_workers.clear();
}

}  // namespace ostrel
