#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_system.h"
#include "platform/folder_listing.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' &&
         (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

EntryKind KindOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return EntryKind::Link;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISREG(mode)) return EntryKind::File;
  return EntryKind::Other;
}

// d_type spares a stat per entry; file systems that do not fill it in get
// one, which never follows a link.
EntryKind KindOfEntry(int folder, const char* name, unsigned char type) {
  switch (type) {
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    case DT_LNK:
      return EntryKind::Link;
    case DT_UNKNOWN:
      break;
    default:
      return EntryKind::Other;
  }
  struct stat info;
  if (fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
    return EntryKind::Other;
  return KindOfMode(info.st_mode);
}

// Changes permission bits without ever following a link. glibc refuses a
// link with EOPNOTSUPP, and says the same when /proc is missing; then the
// entry is looked at once more.
std::error_code ChangeMode(const std::string& path, mode_t mode) {
  if (fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0)
    return {};
  if (errno != EOPNOTSUPP) return LastError();
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return LastError();
  if (S_ISLNK(info.st_mode)) return {};
  return chmod(path.c_str(), mode) == 0 ? std::error_code() : LastError();
}

}  // namespace

// Straight from the kernel into a buffer on the stack: no directory stream
// to allocate and no second descriptor, which a walk pays for in every
// folder.
std::error_code ReadEntries(int folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  if (lseek(folder, 0, SEEK_SET) < 0) return LastError();
  alignas(dirent64) char buffer[32768];
  while (true) {
    const ssize_t got = getdents64(folder, buffer, sizeof buffer);
    if (got == 0) return {};
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      if (!IsDotOrDotDot(entry->d_name))
        entries.push_back(
            {entry->d_name, KindOfEntry(folder, entry->d_name, entry->d_type)});
    }
  }
}

std::error_code ListFolder(const std::string& folder,
                           std::vector<FolderEntry>& entries) {
  entries.clear();
  UniqueFd opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.Get() < 0) return LastError();
  return ReadEntries(opened.Get(), entries);
}

std::error_code CreateFolder(const std::string& folder) {
  return mkdir(folder.c_str(), 0777) == 0 ? std::error_code() : LastError();
}

std::error_code RemoveFolder(const std::string& folder) {
  return rmdir(folder.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code DeleteFile(const std::string& file) {
  return unlink(file.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code SetAttributes(const std::string& path,
                              FileAttributes attributes) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return LastError();
  if (S_ISLNK(info.st_mode)) return {};  // a link has no bits of its own
  const mode_t bits = info.st_mode & 07777;
  mode_t wanted = bits;
  switch (attributes) {
    case FileAttributes::Normal:
      wanted = bits | S_IWUSR;
      break;
    case FileAttributes::HiddenSystem:
      break;
    case FileAttributes::ReadOnlyArchive:
      wanted = bits & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
      break;
  }
  return wanted == bits ? std::error_code() : ChangeMode(path, wanted);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool IsDirectoryEmpty(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  bool empty = true;
  while (true) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (!entry) {
      if (errno != 0) empty = false;  // unreadable is not empty
      break;
    }
    if (!IsDotOrDotDot(entry->d_name)) {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty;
}

// rename(2) never follows a link at either end: a link at `to` is replaced
// as a link, and a folder only takes the place of an empty folder.
std::error_code RenameEntry(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code()
                                                    : LastError();
}

// mkdtemp picks the name and makes the folder in one step (mode 0700), so
// no one can have put a folder or link of that name there first.
std::error_code CreateUniqueFolder(const std::string& prefix,
                                   std::string& folder) {
  std::string path = prefix + "XXXXXX";
  if (!mkdtemp(path.data())) return LastError();
  folder = path;
  return {};
}

}  // namespace ostrel::platform
