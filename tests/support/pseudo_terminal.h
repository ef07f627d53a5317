// A pseudo-terminal of a chosen width in raw mode, for code that asks
// whether it writes to a terminal and how wide it is. The program side is a
// FILE*; what reached the terminal is read back from the other side.
#pragma once

#include <cstdio>
#include <string>

namespace ostrel::testing {

class PseudoTerminal {
 public:
  explicit PseudoTerminal(unsigned short columns);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* Stream() const { return m_pStream; }
  // Everything written to Stream() since the last call.
  std::string Drain();

 private:
  int m_nController = -1;
  std::FILE* m_pStream = nullptr;
};

}  // namespace ostrel::testing
