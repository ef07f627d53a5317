// A claim on one entry of a folder, visible to every process: whoever holds
// it is working on the entry (deleting it), and others leave it alone. It is
// an advisory lock on the entry itself, so it ends with its holder however
// that process ends, and the entry is free for the next one to take up.
#pragma once

#include <memory>
#include <string>

namespace ostrel::platform {

class EntryClaim {
 public:
  // Claims the file or folder at `path` (never through a link there). Null
  // when nothing is there or someone else holds the claim.
  static std::unique_ptr<EntryClaim> Take(const std::string& path);
  // Whether someone holds a claim on the entry at `path` right now.
  static bool IsHeld(const std::string& path);

  ~EntryClaim();
  EntryClaim(const EntryClaim&) = delete;
  EntryClaim& operator=(const EntryClaim&) = delete;

 private:
  explicit EntryClaim(int fd) : m_nFd(fd) {}
  int m_nFd;
};

}  // namespace ostrel::platform
