// The operation time is kept within the 127 bytes that the stored formats
// were made for, cut at a character boundary so the report stays UTF-8.
#include "engine/copy/file_system.h"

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
  std::size_t end = maxBytes;
  while (end > 0 && IsContinuationByte(text[end])) --end;
  text.resize(end);
}

}  // namespace

void CFileSystem::StampOperationTime() {
  m_strOperationTime =
      platform::FormatLocalTime(m_strTimeFormat, platform::Now());
  CutToCharacters(m_strOperationTime, kMaxOperationTime);
}

}  // namespace ostrel
