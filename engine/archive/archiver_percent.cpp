/*
 * Reads a percentage only from the first word of each stretch; that word is kept across calls to
 * Add, so a figure cut between two pieces of output still counts.
 */
#include "engine/archive/archiver_percent.h"

namespace ostrel {
namespace {

bool StartsStretch(char c) { return c == '\n' || c == '\r' || c == '\b'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "0%" to "100%": at most three digits, then the sign, nothing else.
int PercentOf(const std::string& word) {
  // Sizes 2 to 4 admit "0%" to "100%"; a word such as "250%" passes here and fails only the range
  // check.
  if (word.size() < 2 || word.size() > 4 || word.back() != '%') return -1;
  int value = 0;
  for (std::size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return -1;
    value = value * 10 + (word[i] - '0');
  }
  return value <= 100 ? value : -1;
}

}  // namespace

void CPercentReader::Add(std::string_view output) {
  for (const char c : output) {
    if (StartsStretch(c)) {
      FinishWord();
      m_bWordDone = false;
    } else if (IsBlank(c)) {
      // Blanks before the first word are skipped; a blank after it ends that word.
      if (!m_strWord.empty()) FinishWord();
    } else if (!m_bWordDone) {
      m_strWord += c;
      // Longer than "100%": a name, not a percentage.
      if (m_strWord.size() > 4) FinishWord();
    }
  }
}

void CPercentReader::FinishWord() {
  if (!m_bWordDone && !m_strWord.empty()) {
    if (const int percent = PercentOf(m_strWord); percent >= 0)
      m_nPercent = percent;
  }
  m_strWord.clear();
  m_bWordDone = true;
}

}  // namespace ostrel
