// flock on a descriptor of the entry itself: a folder's or a file's, opened
// without following a link and without waiting on a FIFO.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/entry_claim.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

int OpenEntry(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool TryLock(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0)
    if (errno != EINTR) return false;
  return true;
}

}  // namespace

std::unique_ptr<EntryClaim> EntryClaim::Take(const std::string& path) {
  UniqueFd fd(OpenEntry(path));
  if (fd.Get() < 0 || !TryLock(fd.Get())) return nullptr;
  return std::unique_ptr<EntryClaim>(new EntryClaim(fd.Release()));
}

bool EntryClaim::IsHeld(const std::string& path) {
  const UniqueFd fd(OpenEntry(path));
  return fd.Get() >= 0 && !TryLock(fd.Get()) && errno == EWOULDBLOCK;
}

EntryClaim::~EntryClaim() { close(m_nFd); }

}  // namespace ostrel::platform
