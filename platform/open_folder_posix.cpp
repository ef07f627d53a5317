// COpenFolder and the descriptor limit. Every call below a root names one
// entry relative to an open folder and never follows a link there
// (O_NOFOLLOW, AT_SYMLINK_NOFOLLOW): the kernel resolves no path a link
// could redirect.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/folder_listing.h"
#include "platform/open_folder.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

FolderIdentity IdentityOf(const struct stat& info) {
  return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

FolderStamp StampOf(const struct stat& info) {
  return {unsigned(info.st_mode & 07777), std::int64_t(info.st_atim.tv_sec),
          info.st_atim.tv_nsec, std::int64_t(info.st_mtim.tv_sec),
          info.st_mtim.tv_nsec};
}

// The access and modification times, in the order the system takes them.
struct TimesOfStamp {
  explicit TimesOfStamp(const FolderStamp& stamp)
      : pair{{time_t(stamp.accessSeconds), stamp.accessNanoseconds},
             {time_t(stamp.modifySeconds), stamp.modifyNanoseconds}} {}
  timespec pair[2];
};

// Without a hard limit the kernel still caps descriptors (nr_open); ask for
// a generous number instead of "unlimited", which it refuses.
constexpr rlim_t kUnlimitedStandIn = rlim_t(1) << 20;

void RaiseDescriptorLimit() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted =
      limit.rlim_max == RLIM_INFINITY ? kUnlimitedStandIn : limit.rlim_max;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    limit.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &limit);  // the limit stays as it was otherwise
  }
}

}  // namespace

COpenFolder::~COpenFolder() {
  if (m_nFd >= 0) close(m_nFd);
}

std::error_code COpenFolder::Adopt(int fd, std::unique_ptr<COpenFolder>& out) {
  if (fd < 0) return LastError();
  std::unique_ptr<COpenFolder> folder(new COpenFolder(fd));
  struct stat info;
  if (fstat(fd, &info) != 0) return LastError();
  folder->m_identity = IdentityOf(info);
  folder->m_stamp = StampOf(info);
  out = std::move(folder);
  return {};
}

std::error_code COpenFolder::OpenRoot(const std::string& path,
                                      std::unique_ptr<COpenFolder>& out) {
  return Adopt(open(path.c_str(), kFolderFlags), out);
}

std::error_code COpenFolder::OpenChild(
    const std::string& name, std::unique_ptr<COpenFolder>& out) const {
  return Adopt(openat(m_nFd, name.c_str(), kFolderFlags | O_NOFOLLOW), out);
}

std::error_code COpenFolder::OpenChildToWrite(
    const std::string& name, std::unique_ptr<COpenFolder>& out) const {
  const int fd = openat(m_nFd, name.c_str(), kFolderFlags | O_NOFOLLOW);
  if (fd < 0) return LastError();
  out.reset(new COpenFolder(fd));
  return {};
}

std::error_code COpenFolder::MakeChild(const std::string& name) const {
  return mkdirat(m_nFd, name.c_str(), 0700) == 0 ? std::error_code()
                                                 : LastError();
}

std::error_code COpenFolder::List(std::vector<FolderEntry>& entries) const {
  return ReadEntries(m_nFd, entries);
}

std::error_code COpenFolder::ChildIdentity(const std::string& name,
                                           FolderIdentity& identity) const {
  struct stat info;
  if (fstatat(m_nFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return LastError();
  if (!S_ISDIR(info.st_mode))
    return std::make_error_code(std::errc::not_a_directory);
  identity = IdentityOf(info);
  return {};
}

std::error_code COpenFolder::IsChildFifo(const std::string& name,
                                         bool& fifo) const {
  struct stat info;
  if (fstatat(m_nFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return LastError();
  fifo = S_ISFIFO(info.st_mode);
  return {};
}

// As for files, a file system without Unix permissions refuses the mode and
// the copy still counts.
std::error_code COpenFolder::Apply(const FolderStamp& stamp) const {
  if (fchmod(m_nFd, mode_t(stamp.mode)) != 0 && errno != EPERM &&
      errno != EOPNOTSUPP)
    return LastError();
  return ApplyTimes(stamp);
}

std::error_code COpenFolder::ApplyTimes(const FolderStamp& stamp) const {
  const TimesOfStamp times(stamp);
  return futimens(m_nFd, times.pair) == 0 ? std::error_code() : LastError();
}

std::error_code IdentityOfFolder(const std::string& path,
                                 FolderIdentity& identity) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return LastError();
  if (!S_ISDIR(info.st_mode))
    return std::make_error_code(std::errc::not_a_directory);
  identity = IdentityOf(info);
  return {};
}

std::error_code StampOfFolder(const std::string& path, FolderStamp& stamp) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return LastError();
  if (!S_ISDIR(info.st_mode))
    return std::make_error_code(std::errc::not_a_directory);
  stamp = StampOf(info);
  return {};
}

std::error_code SetFolderTimes(const std::string& path,
                               const FolderStamp& stamp) {
  const TimesOfStamp times(stamp);
  return utimensat(AT_FDCWD, path.c_str(), times.pair, AT_SYMLINK_NOFOLLOW) == 0
             ? std::error_code()
             : LastError();
}

// Raised once; read each time, since anyone in the process may set it.
std::size_t OpenDescriptorLimit() {
  static const bool raised = (RaiseDescriptorLimit(), true);
  (void)raised;
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  return std::size_t(std::min(limit.rlim_cur, kUnlimitedStandIn));
}

}  // namespace ostrel::platform
