// flock on the folder's own descriptor: no lock file to leave behind or to
// plant a link at, and the same folder reached by any spelling is the same
// lock. Each Acquire opens the folder anew, so two objects of one process
// exclude each other as two processes do.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/folder_lock.h"

namespace ostrel::platform {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(50);

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder,
                                                std::chrono::milliseconds wait,
                                                std::error_code& error) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return nullptr;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
      return std::unique_ptr<FolderLock>(new FolderLock(fd));
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      error =
          errno == EWOULDBLOCK
              ? std::make_error_code(std::errc::resource_unavailable_try_again)
              : LastError();
      close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
}

FolderLock::~FolderLock() { close(m_nFd); }

}  // namespace ostrel::platform
