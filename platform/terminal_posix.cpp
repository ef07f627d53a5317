#include <unistd.h>

#include "platform/terminal.h"

namespace ostrel::platform {

bool IsTerminal(std::FILE* stream) {
  const int fd = fileno(stream);
  return fd >= 0 && isatty(fd) == 1;
}

}  // namespace ostrel::platform
