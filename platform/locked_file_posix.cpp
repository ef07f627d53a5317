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

#include "platform/file_sink.h"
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
// `access` is O_RDWR for an edit, O_WRONLY for a file only written to.
LockResult OpenAndLock(const std::string& target, IfMissing ifMissing,
                       LinkRule links, int access, LockedFile& file,
                       std::error_code& error) {
  const int noFollow = links == LinkRule::Follow ? 0 : O_NOFOLLOW;
  int fd = open(target.c_str(), access | O_CLOEXEC | O_NONBLOCK | noFollow);
  if (fd < 0 && errno == ELOOP && noFollow != 0) return LockResult::Retry;
  if (fd < 0 && errno == ENOENT) {
    if (ifMissing == IfMissing::Skip) return LockResult::Missing;
    fd = open(target.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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

// Best effort: a file system without owners or modes keeps its defaults,
// and only root may give a file to another owner.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (fchmod(fd, old.st_mode & 07777) != 0) {
  }
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) &&
      fchown(fd, old.st_uid, old.st_gid) != 0) {
  }
}

// Writes the replacement through `fill` into a temporary file that takes
// the old file's permissions, and renames it over the target.
std::error_code WriteReplacement(
    const std::string& target, const struct stat& old,
    const std::function<std::error_code(int fd)>& fill) {
  std::string temp = FolderOf(target) + "/." +
                     NameOf(target).substr(0, kMaxTempStem) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return LastError();
  UniqueFd file(fd);
  TakeOwnerAndMode(fd, old);
  std::error_code error = fill(fd);
  if (!error) error = file.Close();
  if (!error && rename(temp.c_str(), target.c_str()) != 0) error = LastError();
  if (error) unlink(temp.c_str());
  return error;
}

// The content is on disk before the rename makes it visible.
std::error_code WriteReplacement(const std::string& target,
                                 const struct stat& old,
                                 const std::string& content) {
  return WriteReplacement(target, old, [&content](int fd) {
    if (auto error = WriteAll(fd, content)) return error;
    return fdatasync(fd) == 0 ? std::error_code() : LastError();
  });
}

std::error_code Stream(int fd, const StreamFill& fill) {
  CFileSink sink(fd);
  std::error_code error = fill(sink);
  const std::error_code written = sink.Flush();
  return error ? error : written;
}

// Adds at the end of the locked file; a failure cuts it back.
std::error_code AppendLocked(LockedFile& file, const StreamFill& fill) {
  const off_t end = lseek(file.fd.Get(), 0, SEEK_END);
  if (end < 0) return LastError();
  std::error_code error = Stream(file.fd.Get(), fill);
  if (error && ftruncate(file.fd.Get(), end) != 0) {
  }
  if (!error) error = file.fd.Close();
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

std::error_code StreamLocked(const std::string& target, LockedFile& file,
                             StreamMode mode, const StreamFill& fill) {
  const std::error_code error =
      mode == StreamMode::Append
          ? AppendLocked(file, fill)
          : WriteReplacement(target, file.st,
                             [&fill](int fd) { return Stream(fd, fill); });
  if (file.created && error) unlink(target.c_str());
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

// Opens and locks the file `path` names under `links`, then runs `locked`
// on it; starts over whenever the file changed under the opening.
template <typename Locked>
std::error_code WithLockedFile(const std::string& path, IfMissing ifMissing,
                               LinkRule links, int access,
                               const Locked& locked) {
  for (;;) {
    std::string target;
    if (auto error = TargetOf(path, links, target)) return error;
    LockedFile file;
    std::error_code error;
    switch (OpenAndLock(target, ifMissing, links, access, file, error)) {
      case LockResult::Locked:
        return locked(target, file);  // the lock ends with `file`
      case LockResult::Missing:
        return {};
      case LockResult::Failed:
        return error;
      case LockResult::Retry:
        break;
    }
  }
}

std::error_code ModifyLockedFile(const std::string& path, const FileEdit& edit,
                                 IfMissing ifMissing, LinkRule links) {
  return WithLockedFile(path, ifMissing, links, O_RDWR,
                        [&](const std::string& target, LockedFile& file) {
                          return EditLocked(target, file, edit);
                        });
}

std::error_code StreamLockedFile(const std::string& path, StreamMode mode,
                                 const StreamFill& fill, LinkRule links) {
  return WithLockedFile(path, IfMissing::Create, links, O_WRONLY,
                        [&](const std::string& target, LockedFile& file) {
                          return StreamLocked(target, file, mode, fill);
                        });
}

}  // namespace ostrel::platform
