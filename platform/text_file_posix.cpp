// Reading takes no lock: every writer replaces the file whole (see
// locked_file.h), so one read sees one version.
#include <fcntl.h>

#include "platform/locked_file.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {

std::error_code ReadTextFile(const std::string& path, std::string& content) {
  content.clear();
  const UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return LastError();
  struct stat st {};
  if (auto error = CheckRegularFile(file.Get(), st)) return error;
  if (static_cast<std::size_t>(st.st_size) > kMaxReadFileSize) {
    return std::make_error_code(std::errc::file_too_large);
  }
  const std::error_code error = ReadAll(file.Get(), content, kMaxReadFileSize);
  if (error) content.clear();
  return error;
}

std::error_code ReplaceTextFile(const std::string& path,
                                const std::string& content, LinkRule links) {
  return ModifyLockedFile(
      path, [&content](const std::string&) { return content; },
      IfMissing::Create, links);
}

}  // namespace ostrel::platform
