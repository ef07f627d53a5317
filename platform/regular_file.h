// The shared files (the registry, a project's settings files, the report)
// are regular files. Whatever else stands at their path (a FIFO, a device,
// a link to one) is refused once open, before anything is read: a read from
// it could wait for a writer that never comes, or never end. Paths are opened
// with O_NONBLOCK so that the open itself never waits either.
#pragma once

#include <sys/stat.h>

#include <system_error>

#include "platform/unique_fd.h"

namespace ostrel::platform {

// The open file's status, or std::errc::invalid_argument when it is no
// regular file.
inline std::error_code CheckRegularFile(int fd, struct stat& st) {
  if (fstat(fd, &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  return {};
}

}  // namespace ostrel::platform
