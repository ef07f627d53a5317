// Reading takes no lock: every writer replaces the file whole (see
// locked_file.h), so one read sees one version.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/locked_file.h"
#include "platform/text_file.h"

namespace ostrel::platform {

std::error_code ReadTextFile(const std::string& path, std::string& content) {
  content.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code error;
  char buffer[16384];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = {errno, std::generic_category()};
    if (got <= 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  if (error) content.clear();
  return error;
}

std::error_code ReplaceTextFile(const std::string& path,
                                const std::string& content) {
  return ModifyLockedFile(path,
                          [&content](const std::string&) { return content; });
}

}  // namespace ostrel::platform
