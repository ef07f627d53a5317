// CFileSink: text written to an open file in pieces of any size, through a
// buffer, so a writer of a large file holds neither the file nor many small
// system calls. The first error is kept and every later write is dropped:
// a writer checks once, at Flush.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace ostrel::platform {

class CFileSink {
 public:
  explicit CFileSink(int fd) : m_nFd(fd) { m_buffer.reserve(kBufferSize); }
  CFileSink(const CFileSink&) = delete;
  CFileSink& operator=(const CFileSink&) = delete;

  void Write(std::string_view text);
  void Write(char c) { Write(std::string_view(&c, 1)); }
  // Writes out what the buffer holds; the first error of any write so far.
  std::error_code Flush();

 private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

  void WriteOut(std::string_view text);

  int m_nFd;
  std::string m_buffer;
  std::error_code m_error;
};

}  // namespace ostrel::platform
