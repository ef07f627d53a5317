// What the POSIX files of the platform layer share: a file descriptor that
// closes itself, errno as a std::error_code, and reading a file whole.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace ostrel::platform {

inline std::error_code LastError() { return {errno, std::generic_category()}; }

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_nFd(fd) {}
  ~UniqueFd() { Reset(-1); }
  UniqueFd(UniqueFd&& other) noexcept : m_nFd(other.Release()) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd& operator=(UniqueFd&&) = delete;

  int Get() const { return m_nFd; }
  void Reset(int fd) {
    if (m_nFd >= 0) ::close(m_nFd);
    m_nFd = fd;
  }
  int Release() {
    const int fd = m_nFd;
    m_nFd = -1;
    return fd;
  }
  // Closes now and says whether it worked: a late write error (NFS) shows
  // only here.
  std::error_code Close() {
    return ::close(Release()) == 0 ? std::error_code() : LastError();
  }

 private:
  int m_nFd = -1;
};

// Everything from the start of the file, whatever the descriptor's offset;
// std::errc::file_too_large once it holds more than `limit` bytes (a file
// can grow while it is read).
inline std::error_code ReadAll(int fd, std::string& content,
                               std::size_t limit = std::string::npos) {
  content.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t got =
        pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) return {};
    content.append(buffer, static_cast<std::size_t>(got));
    if (content.size() > limit) {
      return std::make_error_code(std::errc::file_too_large);
    }
  }
}

}  // namespace ostrel::platform
