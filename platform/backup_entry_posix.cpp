/*
 * Each call looks at or changes the entry at the path itself, through lstat, a descriptor opened
 * without following a link, or a rename that will not replace anything, and reports a failure as
 * errno in the generic category.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/backup_entry.h"

namespace ostrel::platform {
namespace {

// Must run right after the failing call, before anything else can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

EntryType TypeOf(const std::string& path) {
  struct stat st {};
  // Any lstat failure, not only a missing entry, gives None.
  if (lstat(path.c_str(), &st) != 0) return EntryType::None;
  if (S_ISDIR(st.st_mode)) return EntryType::Folder;
  if (S_ISREG(st.st_mode)) return EntryType::File;
  if (S_ISLNK(st.st_mode)) return EntryType::Link;
  return EntryType::Other;
}

std::error_code RenameIfFree(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE does the check and the rename as one kernel step, so nothing can appear at
  // `to` in between; an existing `to` gives EEXIST.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0)
    return {};
  return LastError();
}

std::error_code CreatePrivateFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) == 0) return {};
  return LastError();
}

std::error_code CopyFolderMode(const std::string& from, const std::string& to) {
  struct stat st {};
  if (stat(from.c_str(), &st) != 0) return LastError();
  // O_NOFOLLOW makes a link at `to` fail with ELOOP; `from` is read with stat, so a link there
  // gives its target's bits.
  const int fd =
      open(to.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code error;
  if (fchmod(fd, st.st_mode & 07777) != 0) error = LastError();
  close(fd);
  return error;
}

std::chrono::seconds AgeOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return std::chrono::seconds(0);
  const std::time_t now = std::time(nullptr);
  // A modification time in the future counts as age zero.
  return std::chrono::seconds(now > st.st_mtime ? now - st.st_mtime : 0);
}

}  // namespace ostrel::platform
