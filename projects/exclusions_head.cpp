// The old file is deleted rather than overwritten so a new project never
// inherits the attributes or the link of whatever stood there before. The
// write refuses a link all the same: one the delete could not take away, or
// one planted after it, is no place for the filter lines.
#include "projects/exclusions_head.h"

#include <cstddef>

#include "core/text.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

bool ReadsAsHeader(std::string_view line) {
  const std::string_view text = Trim(line);
  return !text.empty() && text.front() == '[';
}

void AppendLine(std::string& out, std::string_view line, bool& first) {
  if (ReadsAsHeader(line)) return;
  if (!first) out += '\n';
  out += line;
  first = false;
}

}  // namespace

std::string HeadLines(std::string_view text) {
  std::string out;
  bool first = true;
  for (const std::string_view line : TextLines(text)) {
    AppendLine(out, line, first);
  }
  // A final line end is kept: it stands as an empty last line.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    AppendLine(out, {}, first);
  }
  return out;
}

void StartExclusionsFile(const std::string& backupFolder,
                         const std::string& lines) {
  const std::string path = ExclusionsFilePath(backupFolder);
  (void)platform::DeleteFile(path);
  if (!platform::IsDirectory(backupFolder)) {
    (void)platform::CreateFolder(backupFolder);
  }
  // Hidden and system attributes have no meaning here (see CProfileFile).
  (void)platform::ReplaceTextFile(path, lines, platform::LinkRule::Refuse);
}

}  // namespace ostrel
