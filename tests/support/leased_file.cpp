// The opener's attempt tells the kernel to ask the holder to give the lease
// up, by SIGIO unless told otherwise: the signal is ignored here, and the
// lease is kept until the test is done with it.
#include "tests/support/leased_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

namespace ostrel::testing {

CLeasedFile::CLeasedFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
  signal(SIGIO, SIG_IGN);
  m_nFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  m_bHeld = m_nFd >= 0 && fcntl(m_nFd, F_SETLEASE, F_WRLCK) == 0;
}

CLeasedFile::~CLeasedFile() {
  if (m_nFd < 0) return;
  if (m_bHeld) fcntl(m_nFd, F_SETLEASE, F_UNLCK);
  close(m_nFd);
}

}  // namespace ostrel::testing
