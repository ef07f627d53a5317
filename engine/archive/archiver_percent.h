// The archivers' own progress, read from their output. 7-Zip with -bsp1
// writes "  42% 12 + file" and moves back over it with backspaces or a
// carriage return; RAR writes " 42%" after backspaces. So a percentage is
// the first word of a stretch that starts after a line break, a carriage
// return or a backspace; a "50%" inside a file name never is.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

class CPercentReader {
 public:
  // The output as it comes, in pieces cut anywhere.
  void Add(std::string_view output);
  // The last percentage seen (0 to 100), -1 before the first. A word still
  // unfinished at the end of the output counts once End is called.
  int Percent() const { return m_nPercent; }
  void End() { FinishWord(); }

 private:
  void FinishWord();

  std::string m_strWord;     // the stretch's first word so far
  bool m_bWordDone = false;  // the first word is over: ignore the rest
  int m_nPercent = -1;
};

}  // namespace ostrel
