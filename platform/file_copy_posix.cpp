// CopyFile: the hot path of every backup and restore. The data moves inside
// the kernel (a reflink where the file system shares blocks, else
// copy_file_range), and a target is replaced, never written through a link.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool KernelCannot(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS ||
         error == EOPNOTSUPP;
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

std::error_code CopyByRange(int in, int out) {
  bool copiedAny = false;
  while (true) {
    const ssize_t copied =
        copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
    if (copied > 0) {
      copiedAny = true;
      continue;
    }
    // Files that report a size but copy nothing (pseudo files) are read.
    if (copied == 0)
      return copiedAny ? std::error_code() : CopyByReading(in, out);
    if (errno == EINTR) continue;
    if (KernelCannot(errno)) return CopyBySendfile(in, out);
    return LastError();
  }
}

std::error_code CopyContents(int in, int out, const struct stat& source) {
  if (source.st_size == 0) return CopyByReading(in, out);
  if (ioctl(out, FICLONE, in) == 0) return {};
  return CopyByRange(in, out);
}

// Mode bits first (a write would clear set-id bits), times last (anything
// after them would move the modification time). A file system without Unix
// permissions (FAT) refuses the mode; the copy still counts.
std::error_code CopyMetadata(int out, const struct stat& source) {
  if (fchmod(out, source.st_mode & 07777) != 0 && errno != EPERM &&
      errno != EOPNOTSUPP)
    return LastError();
  const timespec times[2] = {source.st_atim, source.st_mtim};
  return futimens(out, times) == 0 ? std::error_code() : LastError();
}

std::error_code CopyRegularFile(const std::string& source,
                                const std::string& target) {
  // O_NONBLOCK: should a fifo take the file's place meanwhile, no wait.
  UniqueFd in(
      open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.Get() < 0) return LastError();
  struct stat info;
  if (fstat(in.Get(), &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode))
    return std::make_error_code(std::errc::operation_not_supported);
  UniqueFd out;
  if (std::error_code error = OpenTarget(target, info, out)) return error;
  std::error_code error = CopyContents(in.Get(), out.Get(), info);
  if (!error) error = CopyMetadata(out.Get(), info);
  if (!error) error = out.Close();
  if (error) unlink(target.c_str());  // no half copy is left behind
  return error;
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

std::error_code CopyLink(const std::string& source, const std::string& target,
                         const struct stat& info) {
  std::string text;
  if (std::error_code error = ReadLinkText(source, info.st_size, text))
    return error;
  if (symlink(text.c_str(), target.c_str()) != 0) {
    // Whatever file or link is there gives way; a folder does not (unlink
    // refuses it).
    if (errno != EEXIST || unlink(target.c_str()) != 0 ||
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

}  // namespace

std::error_code CopyFile(const std::string& source, const std::string& target) {
  struct stat info;
  if (lstat(source.c_str(), &info) != 0) return LastError();
  if (S_ISLNK(info.st_mode)) return CopyLink(source, target, info);
  if (!S_ISREG(info.st_mode))
    return std::make_error_code(std::errc::operation_not_supported);
  return CopyRegularFile(source, target);
}

}  // namespace ostrel::platform
