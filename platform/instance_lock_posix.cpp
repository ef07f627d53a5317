#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/instance_lock.h"
#include "platform/private_folder.h"

namespace ostrel::platform {
namespace {

// $XDG_RUNTIME_DIR is made by the session for us alone; it is used when it
// is absolute and a folder we own.
std::string SessionRuntimeFolder() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  if (!value || value[0] != '/') return {};
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != geteuid())
    return {};
  return folder;
}

}  // namespace

std::string RuntimeFolder() {
  std::string folder = SessionRuntimeFolder();
  if (!folder.empty()) return folder;
  return PrivateFolder("/tmp/ostrel-" + std::to_string(geteuid()));
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& name) {
  const std::string folder = RuntimeFolder();
  if (folder.empty())
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  // The file stays when we end: deleting it would let a third start lock a
  // new file while the first still runs.
  const std::string path = folder + "/" + name;
  const int fd =
      open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    if (held) return nullptr;
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1));
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
  if (m_nFd >= 0) close(m_nFd);
}

}  // namespace ostrel::platform
