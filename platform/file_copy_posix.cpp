// CopyFile and CopyFileToNew: the hot path of every backup and restore. The
// data moves inside the kernel (a reflink where the file system shares
// blocks, else copy_file_range), and a target is never written through a
// link. CopyFile replaces what is there; CopyFileToNew only creates, so it
// needs no look at the target first.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

constexpr std::size_t kChunk = std::size_t(1) << 30;  // per system call

// Opens a regular file for writing, without following a link and without
// waiting on a fifo. Anything there but a regular file fails with EEXIST.
int OpenForWriting(const std::string& target, struct stat& info) {
  const int fd =
      open(target.c_str(),
           O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) return -1;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  close(fd);
  errno = EEXIST;
  return -1;
}

// A link, a file we may not write, or a fifo or device sits at the target.
bool IsReplaceable(int error) {
  return error == ELOOP || error == EACCES || error == EPERM ||
         error == ETXTBSY || error == ENXIO || error == EEXIST;
}

// Opens the target, replacing what cannot be written in place, and empties
// it. Refuses the source itself (copying a file onto itself would lose it).
std::error_code OpenTarget(const std::string& target, const struct stat& source,
                           UniqueFd& out) {
  struct stat info;
  int fd = OpenForWriting(target, info);
  if (fd < 0 && IsReplaceable(errno)) {
    const int error = errno;
    if (unlink(target.c_str()) == 0)
      fd = OpenForWriting(target, info);
    else
      errno = error;
  }
  if (fd < 0) return LastError();
  out.Reset(fd);
  if (info.st_dev == source.st_dev && info.st_ino == source.st_ino)
    return std::make_error_code(std::errc::invalid_argument);
  if (info.st_size > 0 && ftruncate(fd, 0) != 0) return LastError();
  return {};
}

// Creates the target; whatever is there already, even a dangling link,
// makes this fail with EEXIST and stays as it was.
std::error_code OpenNewTarget(const std::string& target, mode_t mode,
                              UniqueFd& out) {
  out.Reset(open(target.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  return out.Get() < 0 ? LastError() : std::error_code();
}

// O_NONBLOCK: should a fifo take the file's place meanwhile, no wait.
std::error_code OpenSource(const std::string& source, UniqueFd& in,
                           struct stat& info) {
  in.Reset(
      open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.Get() < 0) return LastError();
  if (fstat(in.Get(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode))
    return std::make_error_code(std::errc::operation_not_supported);
  return {};
}

bool KernelCannot(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS ||
         error == EOPNOTSUPP;
}

// The answers by which a file system says it cannot clone at all (rather
// than not this file): after one of them no copy asks again, so a file
// system without reflinks pays one failed ioctl per process, not per file.
bool CloneUnsupported(int error) {
  return error == EOPNOTSUPP || error == EXDEV || error == EINVAL ||
         error == ENOTTY;
}

bool CloneWhole(int in, int out) {
  static std::atomic<bool> unsupported{false};
  if (unsupported.load(std::memory_order_relaxed)) return false;
  if (ioctl(out, FICLONE, in) == 0) return true;
  if (CloneUnsupported(errno))
    unsupported.store(true, std::memory_order_relaxed);
  return false;
}

std::error_code CopyByReading(int in, int out) {
  std::vector<char> buffer(std::size_t(1) << 17);
  while (true) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got == 0) return {};
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put =
          write(out, buffer.data() + done, std::size_t(got - done));
      if (put < 0 && errno != EINTR) return LastError();
      if (put > 0) done += put;
    }
  }
}

// Both copy loops go on from the files' current offsets, so one can take
// over from the other midway.
std::error_code CopyBySendfile(int in, int out) {
  while (true) {
    const ssize_t sent = sendfile(out, in, nullptr, kChunk);
    if (sent == 0) return {};
    if (sent > 0) continue;
    if (errno == EINTR) continue;
    if (KernelCannot(errno)) return CopyByReading(in, out);
    return LastError();
  }
}

// Asks for exactly the size fstat gave, so a small file takes one call and
// no second one to learn that the end was reached.
std::error_code CopyByRange(int in, int out, off_t size) {
  bool copiedAny = false;
  while (size > 0) {
    const ssize_t copied = copy_file_range(
        in, nullptr, out, nullptr, std::min(std::size_t(size), kChunk), 0);
    if (copied > 0) {
      copiedAny = true;
      size -= copied;
      continue;
    }
    // Files that report a size but copy nothing (pseudo files) are read; a
    // file that shrank meanwhile ends here.
    if (copied == 0)
      return copiedAny ? std::error_code() : CopyByReading(in, out);
    if (errno == EINTR) continue;
    if (KernelCannot(errno)) return CopyBySendfile(in, out);
    return LastError();
  }
  return {};
}

std::error_code CopyContents(int in, int out, const struct stat& source) {
  if (source.st_size == 0) return CopyByReading(in, out);
  if (CloneWhole(in, out)) return {};
  return CopyByRange(in, out, source.st_size);
}

// A file system without Unix permissions (FAT) refuses the mode; the copy
// still counts.
std::error_code SetMode(int out, const struct stat& source) {
  if (fchmod(out, source.st_mode & 07777) != 0 && errno != EPERM &&
      errno != EOPNOTSUPP)
    return LastError();
  return {};
}

// The process's umask, read once (reading it by umask() would change it for
// a moment under the other threads); -1 when the system does not say.
int ReadUmask() {
  UniqueFd status(open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  std::string text;
  if (status.Get() < 0 || ReadAll(status.Get(), text)) return -1;
  const std::size_t at = text.find("\nUmask:");
  if (at == std::string::npos) return -1;
  char* end = nullptr;
  const long mask = std::strtol(text.c_str() + at + 7, &end, 8);
  return end == text.c_str() + at + 7 ? -1 : int(mask & 0777);
}

// Whether a file created with `mode` lacks bits of it: the umask took some,
// or a set-id or sticky bit that a write may clear.
bool CreationLosesBits(mode_t mode) {
  static const int umaskBits = ReadUmask();
  return umaskBits < 0 || (mode & mode_t(umaskBits)) != 0 ||
         (mode & 07000) != 0;
}

// Content, then mode bits (a write would clear set-id bits), then times
// (anything after them would move the modification time). No half copy is
// left behind.
std::error_code FillTarget(int in, UniqueFd& out, const struct stat& source,
                           const std::string& target, bool setMode) {
  std::error_code error = CopyContents(in, out.Get(), source);
  if (!error && setMode) error = SetMode(out.Get(), source);
  if (!error) {
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (futimens(out.Get(), times) != 0) error = LastError();
  }
  if (!error) error = out.Close();
  if (error) unlink(target.c_str());
  return error;
}

std::error_code CopyRegularFile(const std::string& source,
                                const std::string& target) {
  UniqueFd in;
  struct stat info;
  if (std::error_code error = OpenSource(source, in, info)) return error;
  UniqueFd out;
  if (std::error_code error = OpenTarget(target, info, out)) return error;
  return FillTarget(in.Get(), out, info, target, true);
}

std::error_code CopyRegularFileToNew(const std::string& source,
                                     const std::string& target) {
  UniqueFd in;
  struct stat info;
  if (std::error_code error = OpenSource(source, in, info)) return error;
  const mode_t mode = info.st_mode & 07777;
  UniqueFd out;
  if (std::error_code error = OpenNewTarget(target, mode, out)) return error;
  return FillTarget(in.Get(), out, info, target, CreationLosesBits(mode));
}

std::error_code ReadLinkText(const std::string& link, off_t size,
                             std::string& text) {
  text.assign(size > 0 ? std::size_t(size) + 1 : 256, '\0');
  while (true) {
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return LastError();
    if (std::size_t(length) < text.size()) {
      text.resize(std::size_t(length));
      return {};
    }
    text.assign(text.size() * 2, '\0');
  }
}

// With `replace`, whatever file or link is at the target gives way; a
// folder does not (unlink refuses it).
std::error_code CopyLink(const std::string& source, const std::string& target,
                         const struct stat& info, bool replace) {
  std::string text;
  if (std::error_code error = ReadLinkText(source, info.st_size, text))
    return error;
  if (symlink(text.c_str(), target.c_str()) != 0) {
    if (!replace || errno != EEXIST || unlink(target.c_str()) != 0 ||
        symlink(text.c_str(), target.c_str()) != 0)
      return LastError();
  }
  const timespec times[2] = {info.st_atim, info.st_mtim};
  if (utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    const std::error_code error = LastError();
    unlink(target.c_str());
    return error;
  }
  return {};
}

std::error_code CopyLinkToNew(const std::string& source,
                              const std::string& target) {
  struct stat info;
  if (lstat(source.c_str(), &info) != 0) return LastError();
  if (!S_ISLNK(info.st_mode))
    return std::make_error_code(std::errc::operation_not_supported);
  return CopyLink(source, target, info, false);
}

}  // namespace

std::error_code CopyFile(const std::string& source, const std::string& target) {
  struct stat info;
  if (lstat(source.c_str(), &info) != 0) return LastError();
  if (S_ISLNK(info.st_mode)) return CopyLink(source, target, info, true);
  if (!S_ISREG(info.st_mode))
    return std::make_error_code(std::errc::operation_not_supported);
  return CopyRegularFile(source, target);
}

std::error_code CopyFileToNew(const std::string& source,
                              const std::string& target, EntryKind kind) {
  switch (kind) {
    case EntryKind::File:
      return CopyRegularFileToNew(source, target);
    case EntryKind::Link:
      return CopyLinkToNew(source, target);
    case EntryKind::Folder:
    case EntryKind::Other:
      break;
  }
  return std::make_error_code(std::errc::operation_not_supported);
}

}  // namespace ostrel::platform
