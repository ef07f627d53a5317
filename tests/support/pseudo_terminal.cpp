/*
 * Gives a test a pseudo-terminal of a chosen width and 24 rows. The device end is wrapped as a
 * stdio stream for the code under test to write to, and Drain reads back from the controller end
 * whatever has arrived.
 */
#include "tests/support/pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace ostrel::testing {

PseudoTerminal::PseudoTerminal(unsigned short columns) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  int device = -1;
  if (openpty(&m_nController, &device, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return;
  }
  // Raw: what the program writes arrives byte for byte ("\n" stays "\n").
  termios mode{};
  tcgetattr(device, &mode);
  cfmakeraw(&mode);
  tcsetattr(device, TCSANOW, &mode);
  m_pStream = fdopen(device, "w");
}

PseudoTerminal::~PseudoTerminal() {
  if (m_pStream) std::fclose(m_pStream);
  if (m_nController >= 0) close(m_nController);
}

std::string PseudoTerminal::Drain() {
  // Output still in the stream's buffer would not yet have reached the terminal.
  if (m_pStream) std::fflush(m_pStream);
  std::string text;
  pollfd ready{m_nController, POLLIN, 0};
  char buffer[4096];
  // Each poll waits up to 50 ms, so Drain returns once the controller stays quiet that long or a
  // read fails.
  while (m_nController >= 0 && poll(&ready, 1, 50) > 0) {
    const ssize_t got = read(m_nController, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace ostrel::testing
