// What one walk shares with its copies: the folders it holds open, and why
// it ends early.
//
// A CWalkFolder is an open folder the walk and its queued copies reach
// entries through; the last one to let it go closes it. A destination
// folder the walk made stays private (0700) while it is filled, and gets
// its source folder's mode and times when it is let go: by then the walk
// has left it and every copy into it has ended, so nothing more is written
// there and a read-only mode cannot stop a copy. A destination folder that
// was there before gets the times alone, at the same moment.
//
// CCopyHalt ends a walk and its copies at Stop, or at the first error by
// which the destination shows it has failed (full, over quota, read-only,
// I/O): nothing written after that can be trusted, so no copy starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "core/progress.h"
#include "platform/open_folder.h"

namespace ostrel {

class CCopyHalt {
 public:
  explicit CCopyHalt(const Progress& progress) : m_progress(progress) {}

  bool Halted() const { return DestinationFailed() || Stopped(); }
  bool Stopped() const { return m_progress.StopRequested(); }
  bool DestinationFailed() const {
    return m_bDestinationFailed.load(std::memory_order_acquire);
  }
  // Keeps the first error; later ones are what the first one caused.
  void FailDestination(std::error_code error);
  std::error_code DestinationError() const;

 private:
  const Progress& m_progress;
  std::atomic<bool> m_bDestinationFailed{false};
  mutable std::mutex m_mutex;
  std::error_code m_destinationError;
};

class CWalkFolder {
 public:
  // Counts itself in `live` while it is open; a stamp that fails with a
  // storage failure fails the destination in `halt`.
  CWalkFolder(std::unique_ptr<platform::COpenFolder> folder, CCopyHalt& halt,
              std::atomic<std::size_t>& live);
  ~CWalkFolder();
  CWalkFolder(const CWalkFolder&) = delete;
  CWalkFolder& operator=(const CWalkFolder&) = delete;

  const platform::COpenFolder& Folder() const { return *m_folder; }
  // The mode and times to give the folder once it is let go.
  void StampWhenDone(const platform::FolderStamp& stamp) {
    m_stamp = stamp;
    m_bTimesOnly = false;
  }
  // The times alone, for a folder the walk did not make.
  void StampTimesWhenDone(const platform::FolderStamp& stamp) {
    m_stamp = stamp;
    m_bTimesOnly = true;
  }

 private:
  std::unique_ptr<platform::COpenFolder> m_folder;
  CCopyHalt& m_halt;
  std::atomic<std::size_t>& m_live;
  std::optional<platform::FolderStamp> m_stamp;
  bool m_bTimesOnly = false;
};

using WalkFolderRef = std::shared_ptr<CWalkFolder>;

}  // namespace ostrel
