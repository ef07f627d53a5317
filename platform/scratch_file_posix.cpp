// O_TMPFILE gives a file without a name from the start; where the file
// system has none, a named one is unlinked at once.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/scratch_file.h"

namespace ostrel::platform {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;

int OpenUnnamed(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
  std::string path = folder + "/" + kScratchPrefix + "XXXXXX";
  const int named = mkostemp(path.data(), O_CLOEXEC);
  if (named >= 0) unlink(path.c_str());
  return named;
}

}  // namespace

std::unique_ptr<CScratchFile> CScratchFile::Create(const std::string& folder) {
  const int fd = OpenUnnamed(folder);
  if (fd < 0) return nullptr;
  return std::unique_ptr<CScratchFile>(new CScratchFile(fd));
}

void CScratchFile::Append(std::string_view record) {
  m_sink.Write(record);
  m_sink.Write('\0');
}

bool CScratchFile::ForEach(const std::function<void(std::string_view)>& visit) {
  if (m_sink.Flush()) return false;
  std::string pending;
  char chunk[kReadChunk];
  for (off_t offset = 0;;) {
    const ssize_t got = pread(m_fd.Get(), chunk, sizeof chunk, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return pending.empty();
    offset += got;
    std::string_view data(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = data.find('\0')) != std::string_view::npos;) {
      if (pending.empty()) {
        visit(data.substr(0, end));
      } else {
        pending.append(data.substr(0, end));
        visit(pending);
        pending.clear();
      }
      data.remove_prefix(end + 1);
    }
    pending.append(data);
  }
}

}  // namespace ostrel::platform
