// Reading and rewriting symbolic links. A link is replaced by renaming a new
// one over it, so the path never stands empty or half-written; the new link
// is made in a private folder beside it, where no one else can have put a
// name first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

// The folder holding `path`'s last component, with its final "/".
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./")
                                    : path.substr(0, slash + 1);
}

// The new link keeps the old one's times, which the copy carries on.
void KeepTimes(const std::string& link, const struct stat& old) {
  const timespec times[2] = {old.st_atim, old.st_mtim};
  utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

std::error_code ReadLink(const std::string& link, std::string& target) {
  std::string text(256, '\0');
  while (true) {
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) return LastError();
    if (std::size_t(length) < text.size()) {
      text.resize(std::size_t(length));
      target = text;
      return {};
    }
    text.assign(text.size() * 2, '\0');
  }
}

std::error_code ReplaceLink(const std::string& link,
                            const std::string& target) {
  struct stat old;
  if (lstat(link.c_str(), &old) != 0) return LastError();
  if (!S_ISLNK(old.st_mode))
    return std::make_error_code(std::errc::invalid_argument);
  std::string folder;
  if (std::error_code error =
          CreateUniqueFolder(ParentOf(link) + ".ostrel-link-", folder))
    return error;
  const std::string fresh = folder + "/link";
  std::error_code error;
  if (symlink(target.c_str(), fresh.c_str()) != 0) {
    error = LastError();
  } else {
    KeepTimes(fresh, old);
    if (rename(fresh.c_str(), link.c_str()) != 0) {
      error = LastError();
      unlink(fresh.c_str());
    }
  }
  rmdir(folder.c_str());
  return error;
}

}  // namespace ostrel::platform
