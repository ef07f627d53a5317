// A name that is not one entry of the backup folder (empty, ".", "..", or
// holding "/") deletes nothing: it could reach the folder itself or beyond.
#include "commands/version_deletion.h"

#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

std::string ArchiveEnding(const std::string& format) {
  if (format == kFormat7Zip) return ".7z";
  if (format == kFormatWinRar) return ".rar";
  return format;
}

// A file of its own: not a folder, and not a link to anything.
bool IsPlainFile(const std::string& path) {
  return !platform::IsLink(path) && platform::PathExists(path) &&
         !platform::IsDirectory(path);
}

}  // namespace

bool DeleteListedVersion(const std::string& backupFolder,
                         const std::string& name, const std::string& format) {
  if (!IsSingleComponent(name)) return false;
  if (format == kFormatFolders) {
    // Refuses anything but a real folder, a link to one included.
    return DeleteTree(backupFolder + name, DeleteScope::Folder);
  }
  const std::string file = name + ArchiveEnding(format);
  if (!IsSingleComponent(file)) return false;
  const std::string path = backupFolder + file;
  if (!IsPlainFile(path)) return false;
  return !platform::DeleteFile(path);
}

}  // namespace ostrel
