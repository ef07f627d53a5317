// A few threads that copy files while one walk decides, in order, what to
// copy. The walk queues each copy with its sequence number; the workers
// report back only the copies that did not succeed, so a walk of any size
// keeps no per-file record beyond its own lists.
//
// Before each copy a worker looks at Stop: after Stop no copy starts, and
// what is still queued is dropped. A file is copied as a new file, or over
// what is at its target when something is there already.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/progress.h"
#include "platform/file_system.h"

namespace ostrel {

struct CopyJob {
  std::size_t sequence = 0;  // increasing in walk order
  std::string source;
  std::string target;
  platform::EntryKind kind = platform::EntryKind::File;  // as listed
};

// A copy that did not happen: it failed, or Stop came before it started.
struct CopyMishap {
  std::size_t sequence;
  bool dropped;
};

class CCopyWorkers {
 public:
  // Starts the threads: as many as the machine has cores, at least two.
  explicit CCopyWorkers(const Progress& progress);
  // Finishes first, when that was not done.
  ~CCopyWorkers();
  CCopyWorkers(const CCopyWorkers&) = delete;
  CCopyWorkers& operator=(const CCopyWorkers&) = delete;

  // Hands a copy to the workers; waits while the queue is full, so memory
  // stays small however fast the walk is.
  void Queue(CopyJob job);
  // Waits for every queued copy and ends the threads. The copies that did
  // not succeed, by sequence number.
  std::vector<CopyMishap> Finish();

 private:
  void Work();
  bool Take(std::vector<CopyJob>& taken);
  void Record(const CopyJob& job, bool dropped);

  const Progress& m_progress;
  const unsigned m_nWorkers;
  std::mutex m_mutex;
  std::condition_variable m_jobWaiting;
  std::condition_variable m_roomFree;
  std::deque<CopyJob> m_queue;
  bool m_bClosing = false;
  std::vector<CopyMishap> m_mishaps;
  std::vector<std::thread> m_threads;
};

}  // namespace ostrel
