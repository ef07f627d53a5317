/*
 * Gathers pieces in memory and sends them with write when a piece would overflow the buffer, or at
 * Flush; the first error stops all writing.
 */
#include <unistd.h>

#include <cerrno>

#include "platform/file_sink.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {

void CFileSink::Write(std::string_view text) {
  if (m_error) return;
  // Fitting exactly counts: 60000 held plus 5536 new makes 65536 and stays buffered.
  if (m_buffer.size() + text.size() <= kBufferSize) {
    m_buffer.append(text);
    return;
  }
  WriteOut(m_buffer);
  m_buffer.clear();
  // A piece larger than the buffer goes out as it is.
  if (text.size() >= kBufferSize)
    WriteOut(text);
  else
    m_buffer.append(text);
}

std::error_code CFileSink::Flush() {
  WriteOut(m_buffer);
  m_buffer.clear();
  return m_error;
}

void CFileSink::WriteOut(std::string_view text) {
  while (!m_error && !text.empty()) {
    const ssize_t put = write(m_nFd, text.data(), text.size());
    // An interrupted write is simply retried.
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      m_error = LastError();
      return;
    }
    // A short write loops to send the rest.
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace ostrel::platform
