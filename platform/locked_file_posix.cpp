// flock() guards the read-modify-write; rename() makes the new content appear
// at once. Because a writer replaces the file, the inode it locked may no
// longer be the one the path names by the time a waiting writer gets the
// lock: that writer sees the mismatch and starts over on the new file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/locked_file.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows in one path
constexpr std::size_t kMaxTempStem = 64;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with every symbolic link at its end followed, so that the file a
// link names is replaced and the link itself stays. The target need not
// exist (a dangling link names the file to create).
std::error_code ResolveLinks(const std::string& path, std::string& resolved) {
  resolved = path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    if (hops == kMaxLinkHops) {
      return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    }
    char target[PATH_MAX];
    const ssize_t length = readlink(resolved.c_str(), target, sizeof target);
    if (length < 0) return LastError();
    if (static_cast<std::size_t>(length) == sizeof target) {
      return std::make_error_code(std::errc::filename_too_long);
    }
    const std::string text(target, static_cast<std::size_t>(length));
    resolved = text.starts_with('/') ? text : FolderOf(resolved) + "/" + text;
  }
}

struct LockedFile {
  UniqueFd fd;
  bool created = false;
  struct stat st {};
};

enum class LockResult { Locked, Missing, Retry, Failed };

// A link that appears at a path whose links are not followed, after it was
// looked at, is met again by the caller's next round.
LockResult OpenAndLock(const std::string& target, IfMissing ifMissing,
                       LinkRule links, LockedFile& file,
                       std::error_code& error) {
  const int noFollow = links == LinkRule::Follow ? 0 : O_NOFOLLOW;
  int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | noFollow);
  if (fd < 0 && errno == ELOOP && noFollow != 0) return LockResult::Retry;
  if (fd < 0 && errno == ENOENT) {
    if (ifMissing == IfMissing::Skip) return LockResult::Missing;
    fd = open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) return LockResult::Retry;
    file.created = fd >= 0;
  }
  if (fd < 0) {
    error = LastError();
    return LockResult::Failed;
  }
  file.fd.Reset(fd);
  // Checked before the lock is taken and anything is read: a FIFO or a
  // device is never read, and never replaced by a file.
  struct stat opened {};
  if ((error = CheckRegularFile(fd, opened))) return LockResult::Failed;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    error = LastError();
    return LockResult::Failed;
  }
  struct stat named {};
  if (fstat(fd, &file.st) != 0) {
    error = LastError();
    return LockResult::Failed;
  }
  const bool same = lstat(target.c_str(), &named) == 0 &&
                    named.st_dev == file.st.st_dev &&
                    named.st_ino == file.st.st_ino;
  return same ? LockResult::Locked : LockResult::Retry;
}

std::error_code WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t put = write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return LastError();
    done += static_cast<std::size_t>(put);
  }
  return {};
}

// Gives the temporary file the old file's permissions and content, on disk
// before the rename makes it visible.
std::error_code FillReplacement(UniqueFd fd, const struct stat& old,
                                const std::string& content) {
  // Best effort: a file system without owners or modes keeps its defaults,
  // and only root may give a file to another owner.
  if (fchmod(fd.Get(), old.st_mode & 07777) != 0) {
  }
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
      fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
  }
  if (auto error = WriteAll(fd.Get(), content)) return error;
  if (fdatasync(fd.Get()) != 0) return LastError();
  if (auto error = fd.Close()) return error;
  return {};
}

std::error_code WriteReplacement(const std::string& target,
                                 const struct stat& old,
                                 const std::string& content) {
  std::string temp = FolderOf(target) + "/." +
                     NameOf(target).substr(0, kMaxTempStem) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error = FillReplacement(UniqueFd(fd), old, content);
  if (!error && rename(temp.c_str(), target.c_str()) != 0) error = LastError();
  if (error) unlink(temp.c_str());
  return error;
}

std::error_code EditLocked(const std::string& target, LockedFile& file,
                           const FileEdit& edit) {
  std::string old;
  std::error_code error = ReadAll(file.fd.Get(), old);
  std::optional<std::string> content;
  if (!error) content = edit(old);
  if (!error && content) error = WriteReplacement(target, file.st, *content);
  // No empty file is left behind by a write that failed or changed nothing.
  // Writers waiting on it see the path gone and start over.
  if (file.created && (error || !content)) unlink(target.c_str());
  return error;
}

}  // namespace

// Under Refuse and Replace the path itself is the file; a link there is
// refused, or taken away so that the edit starts from nothing.
static std::error_code TargetOf(const std::string& path, LinkRule links,
                                std::string& target) {
  if (links == LinkRule::Follow) return ResolveLinks(path, target);
  target = path;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
  if (links == LinkRule::Refuse)
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return {};
}

std::error_code ModifyLockedFile(const std::string& path, const FileEdit& edit,
                                 IfMissing ifMissing, LinkRule links) {
  for (;;) {
    std::string target;
    if (auto error = TargetOf(path, links, target)) return error;
    LockedFile file;
    std::error_code error;
    switch (OpenAndLock(target, ifMissing, links, file, error)) {
      case LockResult::Locked:
        return EditLocked(target, file, edit);  // the lock ends with `file`
      case LockResult::Missing:
        return {};
      case LockResult::Failed:
        return error;
      case LockResult::Retry:
        break;
    }
  }
}

}  // namespace ostrel::platform
