// CScratchFile: records too many to keep in memory, kept in an unnamed
// temporary file that only this process can reach and that vanishes with
// it, a crash included. Records are appended through a buffer, then read
// back in the order they were added; a record holds no '\0'.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_sink.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {

// Where a file system cannot make a file without a name, the file is named
// with this prefix for the moment before it is unlinked: one a crash left
// behind is a leftover.
inline constexpr char kScratchPrefix[] = ".ostrel-scratch.";

class CScratchFile {
 public:
  // A new, empty file in `folder`; null when none can be made there.
  static std::unique_ptr<CScratchFile> Create(const std::string& folder);

  void Append(std::string_view record);
  // Calls `visit` with each record in order. False when a write or a read
  // failed: the records visited are then not all there were.
  bool ForEach(const std::function<void(std::string_view)>& visit);

 private:
  explicit CScratchFile(int fd) : m_fd(fd), m_sink(fd) {}

  UniqueFd m_fd;
  CFileSink m_sink;
};

}  // namespace ostrel::platform
