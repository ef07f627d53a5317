#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace ostrel::platform {

bool IsTerminal(std::FILE* stream) {
  const int fd = fileno(stream);
  return fd >= 0 && isatty(fd) == 1;
}

std::size_t TerminalColumns(std::FILE* stream) {
  const int fd = fileno(stream);
  winsize size{};
  if (fd < 0 || ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace ostrel::platform
