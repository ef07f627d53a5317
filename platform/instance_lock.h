// One running instance per mode: a lock file held with flock for the life of
// the process. The system releases it however the process ends.
#pragma once

#include <memory>
#include <string>

namespace ostrel::platform {

class InstanceLock {
 public:
  // Takes the lock called `name` in the per-user runtime folder. Returns null
  // when another process holds it. When the lock cannot be made at all (no
  // usable runtime folder), returns a lock that holds nothing: the process
  // then runs as the first instance.
  static std::unique_ptr<InstanceLock> Acquire(const std::string& name);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : m_nFd(fd) {}
  int m_nFd;
};

// The per-user folder of the lock files and sockets: $XDG_RUNTIME_DIR, else
// /tmp/ostrel-<uid> (made 0700, and refused unless it is ours and private).
// Empty when neither is usable.
std::string RuntimeFolder();

}  // namespace ostrel::platform
