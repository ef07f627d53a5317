// A few threads that copy files while one walk decides, in order, what to
// copy. The walk queues each copy with its sequence number and the open
// folders it copies from and into; the workers report back only the copies
// that did not simply succeed, so a walk of any size keeps no per-file
// record beyond its own lists.
//
// Before each copy a worker looks at the halt: after Stop, or once the
// destination has failed, no copy starts, and what is still queued is
// dropped. The first copy that finds the destination failing fails it. A
// regular file the earlier copy holds unchanged is linked from there. A
// file is copied as a new file, or over what is at its target when
// something is there already. A large file's copy is shown on the
// progress while it runs.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/progress.h"
#include "engine/copy/walk_folder.h"
#include "platform/file_system.h"

namespace ostrel {

struct CopyJob {
  std::size_t sequence = 0;  // increasing in walk order
  WalkFolderRef from;
  WalkFolderRef into;
  // The earlier copy's folder: its file is linked when it is unchanged.
  WalkFolderRef earlier;
  std::string name;  // the same in all the folders
  // As listed; Other stands for a FIFO, the one such kind the walk queues.
  platform::EntryKind kind = platform::EntryKind::File;
};

// A copy that did not simply succeed.
struct CopyMishap {
  enum class Kind {
    Failed,   // not copied
    Dropped,  // the halt came before it started
    Changed   // copied, but the source changed meanwhile
  };
  std::size_t sequence;
  Kind kind;
};

class CCopyWorkers {
 public:
  // Starts the threads: as many as the machine has cores, at least two.
  CCopyWorkers(CCopyHalt& halt, Progress& progress);
  // Finishes first, when that was not done.
  ~CCopyWorkers();
  CCopyWorkers(const CCopyWorkers&) = delete;
  CCopyWorkers& operator=(const CCopyWorkers&) = delete;

  // Hands a copy to the workers; waits while the queue is full, so memory
  // stays small however fast the walk is.
  void Queue(CopyJob job);
  // Waits until every queued copy has ended, so the folders they held are
  // let go.
  void WaitUntilIdle();
  // Waits for every queued copy and ends the threads. The copies that did
  // not succeed, by sequence number.
  std::vector<CopyMishap> Finish();

 private:
  void Work();
  bool Take(std::vector<CopyJob>& taken);
  void Copy(const CopyJob& job);
  void Record(const CopyJob& job, CopyMishap::Kind kind);

  CCopyHalt& m_halt;
  Progress& m_progress;
  const unsigned m_nWorkers;
  std::mutex m_mutex;
  std::condition_variable m_jobWaiting;
  std::condition_variable m_roomFree;
  std::condition_variable m_idle;
  std::deque<CopyJob> m_queue;
  std::size_t m_nBusy = 0;  // workers between taking copies and ending them
  bool m_bClosing = false;
  std::vector<CopyMishap> m_mishaps;
  std::vector<std::thread> m_threads;
};

}  // namespace ostrel
