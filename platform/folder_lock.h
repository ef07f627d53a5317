// An exclusive lock on a folder, held for as long as the object lives: the
// one run that may change a project's backup folder. Every backup and
// restore of a project takes it on the project's backup folder, so a run
// from the window, the command line and a timer never interleave their
// changes there. The system releases it however the process ends.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <system_error>

namespace ostrel::platform {

class FolderLock {
 public:
  // Locks `folder`, waiting up to `wait` while another process (or another
  // object in this one) holds it. Null with `error` set when the folder
  // cannot be opened or locked (std::errc::resource_unavailable_try_again
  // when it stayed held).
  static std::unique_ptr<FolderLock> Acquire(const std::string& folder,
                                             std::chrono::milliseconds wait,
                                             std::error_code& error);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : m_nFd(fd) {}
  int m_nFd;
};

}  // namespace ostrel::platform
