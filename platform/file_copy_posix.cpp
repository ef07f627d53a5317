// CopyFile, CopyFileToNew and CopyEntry: the hot path of every backup and
// restore. The data moves inside the kernel (a reflink where the file system
// shares blocks, else copy_file_range), and a target is never written
// through a link. Every call names its entry relative to a folder
// descriptor (AT_FDCWD for the path-based calls), so the walk's copies never
// resolve a whole path. Each failure says which side it came from: the
// walk goes on past an unreadable source, but not past a failing
// destination.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/open_folder.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

// Per system call: small enough that a watched copy hears of each few
// megabytes, large enough that a gigabyte costs only a few hundred calls.
constexpr std::size_t kChunk = std::size_t(8) << 20;

// Tells a watch of bytes copied, when there is one.
void Moved(CopyWatch* watch, std::uint64_t bytes) {
  if (watch != nullptr) watch->Moved(bytes);
}

// One entry: a name inside an open folder, or a path (folder AT_FDCWD).
struct Place {
  int folder;
  const char* name;
};

EntryCopy SourceFailed(std::error_code error) {
  return {error, CopySide::Source};
}
EntryCopy DestinationFailed(std::error_code error) {
  return {error, CopySide::Destination};
}
EntryCopy SourceFailedNow() { return SourceFailed(LastError()); }
EntryCopy DestinationFailedNow() { return DestinationFailed(LastError()); }
EntryCopy NotSupported() {
  return SourceFailed(std::make_error_code(std::errc::operation_not_supported));
}

// Errors that only the writing side gives.
bool OnlyWritingFails(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG || error == EROFS;
}

// Opens a regular file for writing, without following a link and without
// waiting on a fifo. Anything there but a regular file fails with EEXIST.
int OpenForWriting(Place target, struct stat& info) {
  const int fd =
      openat(target.folder, target.name,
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
EntryCopy OpenTarget(Place target, const struct stat& source, UniqueFd& out) {
  struct stat info;
  int fd = OpenForWriting(target, info);
  if (fd < 0 && IsReplaceable(errno)) {
    const int error = errno;
    if (unlinkat(target.folder, target.name, 0) == 0)
      fd = OpenForWriting(target, info);
    else
      errno = error;
  }
  if (fd < 0) return DestinationFailedNow();
  out.Reset(fd);
  if (info.st_dev == source.st_dev && info.st_ino == source.st_ino)
    return DestinationFailed(std::make_error_code(std::errc::invalid_argument));
  if (info.st_size > 0 && ftruncate(fd, 0) != 0) return DestinationFailedNow();
  return {};
}

// Creates the target; whatever is there already, even a dangling link,
// makes this fail with EEXIST and stays as it was.
EntryCopy OpenNewTarget(Place target, mode_t mode, UniqueFd& out) {
  out.Reset(openat(target.folder, target.name,
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  return out.Get() < 0 ? DestinationFailedNow() : EntryCopy();
}

// O_NONBLOCK: should a fifo take the file's place meanwhile, no wait.
EntryCopy OpenSource(Place source, UniqueFd& in, struct stat& info) {
  in.Reset(openat(source.folder, source.name,
                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.Get() < 0) return SourceFailedNow();
  if (fstat(in.Get(), &info) != 0) return SourceFailedNow();
  if (!S_ISREG(info.st_mode)) return NotSupported();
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

// The one loop that tells the sides apart: a read fails on the source, a
// write on the destination.
// The watch hears of a chunk's worth of reads at a time.
EntryCopy CopyByReading(int in, int out, CopyWatch* watch) {
  std::vector<char> buffer(std::size_t(1) << 17);
  std::uint64_t untold = 0;
  while (true) {
    if (untold >= kChunk) Moved(watch, std::exchange(untold, 0));
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got == 0) {
      Moved(watch, untold);
      return {};
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      return SourceFailedNow();
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put =
          write(out, buffer.data() + done, std::size_t(got - done));
      if (put < 0 && errno != EINTR) return DestinationFailedNow();
      if (put > 0) done += put;
    }
    untold += std::uint64_t(got);
  }
}

// A call that moves data inside the kernel failed. An error only a writer
// gives is the destination's; any other (EIO among them) is found out by
// going on with reads and writes from the same offsets, which tell the
// sides apart.
EntryCopy AfterKernelCopyFailed(int in, int out, CopyWatch* watch) {
  if (OnlyWritingFails(errno)) return DestinationFailedNow();
  return CopyByReading(in, out, watch);
}

// Both copy loops go on from the files' current offsets, so one can take
// over from the other midway.
EntryCopy CopyBySendfile(int in, int out, CopyWatch* watch) {
  while (true) {
    const ssize_t sent = sendfile(out, in, nullptr, kChunk);
    if (sent == 0) return {};
    if (sent > 0) {
      Moved(watch, std::uint64_t(sent));
      continue;
    }
    if (errno == EINTR) continue;
    return AfterKernelCopyFailed(in, out, watch);
  }
}

// Asks for exactly the size fstat gave, so a small file takes one call and
// no second one to learn that the end was reached.
EntryCopy CopyByRange(int in, int out, off_t size, CopyWatch* watch) {
  bool copiedAny = false;
  while (size > 0) {
    const ssize_t copied = copy_file_range(
        in, nullptr, out, nullptr, std::min(std::size_t(size), kChunk), 0);
    if (copied > 0) {
      copiedAny = true;
      size -= copied;
      Moved(watch, std::uint64_t(copied));
      continue;
    }
    // Files that report a size but copy nothing (pseudo files) are read; a
    // file that shrank meanwhile ends here.
    if (copied == 0)
      return copiedAny ? EntryCopy() : CopyByReading(in, out, watch);
    if (errno == EINTR) continue;
    if (KernelCannot(errno)) return CopyBySendfile(in, out, watch);
    return AfterKernelCopyFailed(in, out, watch);
  }
  return {};
}

EntryCopy CopyContents(int in, int out, const struct stat& source,
                       CopyWatch* watch) {
  if (watch != nullptr) watch->Began(std::uint64_t(source.st_size));
  if (source.st_size == 0) return CopyByReading(in, out, watch);
  if (CloneWhole(in, out)) {
    Moved(watch, std::uint64_t(source.st_size));
    return {};
  }
  return CopyByRange(in, out, source.st_size, watch);
}

// A file system without Unix permissions (FAT) refuses the mode; the copy
// still counts.
EntryCopy SetMode(int out, const struct stat& source) {
  if (fchmod(out, source.st_mode & 07777) != 0 && errno != EPERM &&
      errno != EOPNOTSUPP)
    return DestinationFailedNow();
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

// The size or modification time the source had when it was opened is no
// longer what it has: someone wrote to it while it was copied.
bool ChangedSince(int in, const struct stat& before) {
  struct stat after;
  if (fstat(in, &after) != 0) return false;
  return after.st_size != before.st_size ||
         after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
         after.st_mtim.tv_nsec != before.st_mtim.tv_nsec;
}

// Content, then mode bits (a write would clear set-id bits), then times
// (anything after them would move the modification time). No half copy is
// left behind.
EntryCopy FillTarget(int in, UniqueFd& out, const struct stat& source,
                     Place target, bool setMode, CopyWatch* watch) {
  EntryCopy copy = CopyContents(in, out.Get(), source, watch);
  if (!copy.error) copy.changed = ChangedSince(in, source);
  if (!copy.error && setMode) {
    const EntryCopy set = SetMode(out.Get(), source);
    if (set.error) copy = set;
  }
  if (!copy.error) {
    const timespec times[2] = {source.st_atim, source.st_mtim};
    if (futimens(out.Get(), times) != 0) copy = DestinationFailedNow();
  }
  if (!copy.error) {
    const std::error_code closed = out.Close();
    if (closed) copy = DestinationFailed(closed);
  }
  if (copy.error) unlinkat(target.folder, target.name, 0);
  return copy;
}

EntryCopy CopyRegularFile(Place source, Place target, CopyWatch* watch) {
  UniqueFd in;
  struct stat info;
  if (EntryCopy failed = OpenSource(source, in, info); failed.error)
    return failed;
  UniqueFd out;
  if (EntryCopy failed = OpenTarget(target, info, out); failed.error)
    return failed;
  return FillTarget(in.Get(), out, info, target, true, watch);
}

EntryCopy CopyRegularFileToNew(Place source, Place target, CopyWatch* watch) {
  UniqueFd in;
  struct stat info;
  if (EntryCopy failed = OpenSource(source, in, info); failed.error)
    return failed;
  const mode_t mode = info.st_mode & 07777;
  UniqueFd out;
  if (EntryCopy failed = OpenNewTarget(target, mode, out); failed.error)
    return failed;
  return FillTarget(in.Get(), out, info, target, CreationLosesBits(mode),
                    watch);
}

EntryCopy ReadLinkText(Place link, off_t size, std::string& text) {
  text.assign(size > 0 ? std::size_t(size) + 1 : 256, '\0');
  while (true) {
    const ssize_t length =
        readlinkat(link.folder, link.name, text.data(), text.size());
    if (length < 0) return SourceFailedNow();
    if (std::size_t(length) < text.size()) {
      text.resize(std::size_t(length));
      return {};
    }
    text.assign(text.size() * 2, '\0');
  }
}

// Gives a link or FIFO just made its times; when that fails, it goes again.
EntryCopy StampMadeEntry(Place target, const struct stat& info) {
  const timespec times[2] = {info.st_atim, info.st_mtim};
  if (utimensat(target.folder, target.name, times, AT_SYMLINK_NOFOLLOW) == 0)
    return {};
  const EntryCopy failed = DestinationFailedNow();
  unlinkat(target.folder, target.name, 0);
  return failed;
}

// With `replace`, whatever file or link is at the target gives way; a
// folder does not (unlink refuses it).
EntryCopy CopyLink(Place source, Place target, const struct stat& info,
                   bool replace) {
  std::string text;
  if (EntryCopy failed = ReadLinkText(source, info.st_size, text); failed.error)
    return failed;
  if (symlinkat(text.c_str(), target.folder, target.name) != 0) {
    if (!replace || errno != EEXIST ||
        unlinkat(target.folder, target.name, 0) != 0 ||
        symlinkat(text.c_str(), target.folder, target.name) != 0)
      return DestinationFailedNow();
  }
  return StampMadeEntry(target, info);
}

EntryCopy LinkStatus(Place source, struct stat& info) {
  if (fstatat(source.folder, source.name, &info, AT_SYMLINK_NOFOLLOW) != 0)
    return SourceFailedNow();
  if (!S_ISLNK(info.st_mode)) return NotSupported();
  return {};
}

// A FIFO is made again, as an archiver or cp -a would keep it: its mode
// (which the umask may have cut) and its times.
EntryCopy CopyFifo(Place source, Place target, bool replace) {
  struct stat info;
  if (fstatat(source.folder, source.name, &info, AT_SYMLINK_NOFOLLOW) != 0)
    return SourceFailedNow();
  if (!S_ISFIFO(info.st_mode)) return NotSupported();
  const mode_t mode = info.st_mode & 07777;
  if (mkfifoat(target.folder, target.name, mode) != 0) {
    if (!replace || errno != EEXIST ||
        unlinkat(target.folder, target.name, 0) != 0 ||
        mkfifoat(target.folder, target.name, mode) != 0)
      return DestinationFailedNow();
  }
  if (CreationLosesBits(mode) &&
      fchmodat(target.folder, target.name, mode, AT_SYMLINK_NOFOLLOW) != 0 &&
      errno != EPERM && errno != EOPNOTSUPP) {
    const EntryCopy failed = DestinationFailedNow();
    unlinkat(target.folder, target.name, 0);
    return failed;
  }
  return StampMadeEntry(target, info);
}

EntryCopy CopyToNew(Place source, Place target, EntryKind kind,
                    CopyWatch* watch) {
  switch (kind) {
    case EntryKind::File:
      return CopyRegularFileToNew(source, target, watch);
    case EntryKind::Link: {
      struct stat info;
      if (EntryCopy failed = LinkStatus(source, info); failed.error)
        return failed;
      return CopyLink(source, target, info, false);
    }
    case EntryKind::Folder:
    case EntryKind::Other:
      break;
  }
  return NotSupported();
}

// What is at the source now decides, not what a listing said before.
EntryCopy CopyReplacing(Place source, Place target, CopyWatch* watch) {
  struct stat info;
  if (fstatat(source.folder, source.name, &info, AT_SYMLINK_NOFOLLOW) != 0)
    return SourceFailedNow();
  if (S_ISLNK(info.st_mode)) return CopyLink(source, target, info, true);
  if (!S_ISREG(info.st_mode)) return NotSupported();
  return CopyRegularFile(source, target, watch);
}

}  // namespace

std::error_code CopyFile(const std::string& source, const std::string& target) {
  return CopyReplacing({AT_FDCWD, source.c_str()}, {AT_FDCWD, target.c_str()},
                       nullptr)
      .error;
}

std::error_code CopyFileToNew(const std::string& source,
                              const std::string& target, EntryKind kind) {
  return CopyToNew({AT_FDCWD, source.c_str()}, {AT_FDCWD, target.c_str()}, kind,
                   nullptr)
      .error;
}

bool IsStorageFailure(std::error_code error) {
  if (error.category() != std::generic_category()) return false;
  return OnlyWritingFails(error.value()) || error.value() == EIO;
}

EntryCopy CopyEntry(const COpenFolder& from, const COpenFolder& into,
                    const std::string& name, EntryKind kind, bool replace,
                    CopyWatch* watch) {
  const Place source{from.Descriptor(), name.c_str()};
  const Place target{into.Descriptor(), name.c_str()};
  if (kind == EntryKind::Other) return CopyFifo(source, target, replace);
  EntryCopy copy = CopyToNew(source, target, kind, watch);
  if (replace && copy.error == std::errc::file_exists)
    copy = CopyReplacing(source, target, watch);
  return copy;
}

}  // namespace ostrel::platform
