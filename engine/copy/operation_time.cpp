/*
 * Formats the local time through the platform, then trims the text to 127 bytes at most by
 * stepping back over UTF-8 continuation bytes.
 */
#include "engine/copy/operation_time.h"

#include <cstddef>

#include "platform/clock.h"

namespace ostrel {
namespace {

constexpr std::size_t kMaxOperationTime = 127;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void CutToCharacters(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  // A two-byte character at bytes 126 and 127 makes end 126, so the whole character goes.
  std::size_t end = maxBytes;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  text.resize(end);
}

}  // namespace

std::string FormatOperationTime(const std::string& format, std::time_t when) {
  std::string time = platform::FormatLocalTime(format, when);
  CutToCharacters(time, kMaxOperationTime);
  return time;
}

}  // namespace ostrel
