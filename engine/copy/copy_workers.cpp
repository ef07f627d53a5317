// The queue is bounded and plain (one mutex, two conditions). What keeps it
// cheap is how rarely anyone waits on it: a full queue lets the walk go on
// only once half of it has been taken (not for each free slot, which would
// wake the walk once per file), and a worker takes a few neighbouring
// copies at a time, so two workers seldom create files in the same folder
// at once (the folder's lock would make one wait for the other).
#include "engine/copy/copy_workers.h"

#include <algorithm>
#include <utility>

#include "engine/copy/large_file_watch.h"
#include "platform/open_folder.h"

namespace ostrel {
namespace {

// Enough to keep the workers busy while the walk lists and creates a
// folder, small enough to stay a few hundred kilobytes.
constexpr std::size_t kQueueLimit = 1024;
constexpr std::size_t kQueueRefill = kQueueLimit / 2;
constexpr std::size_t kMostTaken = 16;  // copies a worker takes at once

unsigned WorkerCount() {
  return std::max(2u, std::thread::hardware_concurrency());
}

}  // namespace

CCopyWorkers::CCopyWorkers(CCopyHalt& halt, Progress& progress)
    : m_halt(halt), m_progress(progress), m_nWorkers(WorkerCount()) {
  m_threads.reserve(m_nWorkers);
  for (unsigned i = 0; i < m_nWorkers; ++i)
    m_threads.emplace_back([this] { Work(); });
}

CCopyWorkers::~CCopyWorkers() {
  if (!m_threads.empty()) Finish();
}

void CCopyWorkers::Queue(CopyJob job) {
  {
    std::unique_lock lock(m_mutex);
    if (m_queue.size() >= kQueueLimit)
      m_roomFree.wait(lock, [this] { return m_queue.size() <= kQueueRefill; });
    m_queue.push_back(std::move(job));
  }
  m_jobWaiting.notify_one();
}

void CCopyWorkers::WaitUntilIdle() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return m_queue.empty() && m_nBusy == 0; });
}

std::vector<CopyMishap> CCopyWorkers::Finish() {
  {
    std::lock_guard lock(m_mutex);
    m_bClosing = true;
  }
  m_jobWaiting.notify_all();
  for (std::thread& thread : m_threads) thread.join();
  m_threads.clear();
  std::sort(m_mishaps.begin(), m_mishaps.end(),
            [](const CopyMishap& a, const CopyMishap& b) {
              return a.sequence < b.sequence;
            });
  return std::move(m_mishaps);
}

// The copies taken are let go before the worker says it is done with
// them: their folders may close then.
void CCopyWorkers::Work() {
  std::vector<CopyJob> taken;
  while (Take(taken)) {
    for (const CopyJob& job : taken) Copy(job);
    taken.clear();
    bool idle = false;
    {
      std::lock_guard lock(m_mutex);
      idle = --m_nBusy == 0 && m_queue.empty();
    }
    if (idle) m_idle.notify_all();
  }
}

// The target is normally free (a fresh version folder); whatever is there
// is replaced as a copy onto an existing file would.
void CCopyWorkers::Copy(const CopyJob& job) {
  if (m_halt.Halted()) {
    Record(job, CopyMishap::Kind::Dropped);
    return;
  }
  if (job.earlier && job.kind == platform::EntryKind::File &&
      platform::LinkUnchangedFile(job.from->Folder(), job.earlier->Folder(),
                                  job.into->Folder(), job.name))
    return;
  CLargeFileWatch watch(m_progress, job.name);
  const platform::EntryCopy copy = platform::CopyEntry(
      job.from->Folder(), job.into->Folder(), job.name, job.kind, true, &watch);
  if (copy.error) {
    if (copy.side == platform::CopySide::Destination &&
        platform::IsStorageFailure(copy.error))
      m_halt.FailDestination(copy.error);
    Record(job, CopyMishap::Kind::Failed);
  } else if (copy.changed) {
    Record(job, CopyMishap::Kind::Changed);
  }
}

// The next few copies, a fair share of what waits; false when the queue is
// closed and empty.
bool CCopyWorkers::Take(std::vector<CopyJob>& taken) {
  taken.clear();
  bool refilled = false;
  {
    std::unique_lock lock(m_mutex);
    m_jobWaiting.wait(lock, [this] { return !m_queue.empty() || m_bClosing; });
    const std::size_t share = (m_queue.size() + m_nWorkers - 1) / m_nWorkers;
    const std::size_t count = std::min(share, kMostTaken);
    const std::size_t before = m_queue.size();
    for (std::size_t i = 0; i < count; ++i) {
      taken.push_back(std::move(m_queue.front()));
      m_queue.pop_front();
    }
    refilled = before > kQueueRefill && m_queue.size() <= kQueueRefill;
    if (!taken.empty()) ++m_nBusy;
  }
  if (refilled) m_roomFree.notify_one();
  return !taken.empty();
}

void CCopyWorkers::Record(const CopyJob& job, CopyMishap::Kind kind) {
  std::lock_guard lock(m_mutex);
  m_mishaps.push_back({job.sequence, kind});
}

}  // namespace ostrel
