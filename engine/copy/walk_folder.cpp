/*
 * Keeps the first destination error of a walk, and ties each open folder to the walk's live count,
 * stamping the folder as its last holder lets it go.
 */
#include "engine/copy/walk_folder.h"

#include <utility>

namespace ostrel {

void CCopyHalt::FailDestination(std::error_code error) {
  std::lock_guard lock(m_mutex);
  // Checked under the lock, so of two racing failures only the first error stays.
  if (m_bDestinationFailed.load(std::memory_order_relaxed)) return;
  m_destinationError = error;
  m_bDestinationFailed.store(true, std::memory_order_release);
}

std::error_code CCopyHalt::DestinationError() const {
  std::lock_guard lock(m_mutex);
  return m_destinationError;
}

CWalkFolder::CWalkFolder(std::unique_ptr<platform::COpenFolder> folder,
                         CCopyHalt& halt, std::atomic<std::size_t>& live)
    : m_folder(std::move(folder)), m_halt(halt), m_live(live) {
  m_live.fetch_add(1, std::memory_order_relaxed);
}

// A failed destination is deleted whole: its folders need no stamp.
CWalkFolder::~CWalkFolder() {
  if (m_stamp && !m_halt.DestinationFailed()) {
    const std::error_code error = m_bTimesOnly ? m_folder->ApplyTimes(*m_stamp)
                                               : m_folder->Apply(*m_stamp);
    if (platform::IsStorageFailure(error)) m_halt.FailDestination(error);
  }
  // Closed before the count drops, so a count of zero means every folder is closed.
  m_folder.reset();
  m_live.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace ostrel
