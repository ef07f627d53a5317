/*
 * Works on UTF-8 bytes without decoding them. A byte is a control byte or a continuation byte by
 * its value alone, and a column is counted per character's first byte. Control bytes are replaced
 * with '?' so that nothing can act on the terminal. Long text is cut from the left, keeping its
 * tail.
 */
#include "ui/console/console_text.h"

namespace ostrel {

namespace {

constexpr std::string_view kEllipsis = "...";

bool IsContinuationByte(char c) {
  // Continuation bytes have the top two bits 10; a byte such as 0xA9 masks to 0x80.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Only C0 controls and DEL; bytes from 0x80 up pass, so multi-byte characters survive.
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string printable;
  printable.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A CR is dropped only when an LF follows it; a lone CR falls through and becomes '?'.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    printable += (c == '\n' || !IsControl(c)) ? c : '?';
  }
  return printable;
}

std::string PrintableLine(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    if (IsControl(c)) c = '?';
  }
  return printable;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != text.npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // Always pushes the remainder, so "a\n" gives {"a", ""} and "" gives {""}.
  lines.push_back(text.substr(start));
  return lines;
}

std::size_t CountColumns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    if (!IsContinuationByte(c)) ++columns;
  }
  return columns;
}

std::string ShortenFromLeft(std::string_view text, std::size_t columns) {
  if (CountColumns(text) <= columns) return std::string(text);
  // Too narrow for more than the ellipsis: 2 columns give "..", 0 gives an empty string.
  if (columns <= kEllipsis.size())
    return std::string(kEllipsis.substr(0, columns));
  // Walk back from the end; the cut only ever lands on a character's first
  // byte.
  const std::size_t budget = columns - kEllipsis.size();
  std::size_t kept = 0;
  std::size_t start = text.size();
  // With "abcdefgh" and 6 columns the budget is 3: the loop keeps h, g and f, so start is 5 and
  // the result is "...fgh".
  for (std::size_t i = text.size(); i > 0 && kept < budget; --i) {
    if (!IsContinuationByte(text[i - 1])) {
      ++kept;
      start = i - 1;
    }
  }
  return std::string(kEllipsis) + std::string(text.substr(start));
}

}  // namespace ostrel
