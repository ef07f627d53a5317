// A file no one else can open for now: the test holds a write lease on it,
// so any open that will not wait for the lease to be given up fails with
// EAGAIN (a copy opens its sources that way), for root as for anyone. The
// lease is given up when the object goes.
#pragma once

#include <string>

namespace ostrel::testing {

class CLeasedFile {
 public:
  // Writes `content` to `path` and takes the lease; Held() says whether the
  // system granted it.
  CLeasedFile(const std::string& path, const std::string& content);
  ~CLeasedFile();
  CLeasedFile(const CLeasedFile&) = delete;
  CLeasedFile& operator=(const CLeasedFile&) = delete;

  bool Held() const { return m_bHeld; }

 private:
  int m_nFd = -1;
  bool m_bHeld = false;
};

}  // namespace ostrel::testing
