// The staging folder is a fresh folder with a random name: 7zz writes
// through links it finds in its output folder, and only a folder no one
// else could have prepared holds none. Its path is canonical, because 7zz
// puts that very text in front of absolute link targets.
#include "engine/archive/staged_extraction.h"

#include <string>
#include <utility>
#include <vector>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "platform/temp_folder.h"

namespace ostrel {
namespace {

// A new folder `name` + six random characters inside `parent`, by its
// canonical path; empty when none can be made there.
std::string NewFolderIn(const std::string& parent, const char* name) {
  const std::string prefix =
      WithTrailingSlash(platform::CanonicalPath(parent)) + name;
  std::string folder;
  if (platform::CreateUniqueFolder(prefix, folder)) return {};
  return folder;
}

// Beside the versions when the backup folder allows it (the same disk, so
// the later copy is cheap), else in the system's temporary folder.
std::string MakeStagingFolder(const std::string& backupFolder) {
  std::string folder = NewFolderIn(backupFolder, ".ostrel-restore-");
  if (folder.empty())
    folder = NewFolderIn(platform::TemporaryFolder(), "ostrel-restore-");
  if (folder.empty()) throw CExcp(Error::CompressingFiles);
  return folder;
}

// Removes the staging folder unless it was handed on.
class CStagingGuard {
 public:
  explicit CStagingGuard(std::string folder) : m_strFolder(std::move(folder)) {}
  ~CStagingGuard() {
    if (!m_strFolder.empty()) DeleteTree(m_strFolder);
  }
  CStagingGuard(const CStagingGuard&) = delete;
  CStagingGuard& operator=(const CStagingGuard&) = delete;
  std::string Release() { return std::exchange(m_strFolder, {}); }

 private:
  std::string m_strFolder;
};

// `root` is the top folder without its final "/"; a target below it keeps
// its own "/" once `root` is taken off its front.
void RestoreLinksIn(const std::string& folder, const std::string& root) {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return;
  for (const platform::FolderEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    if (entry.kind == platform::EntryKind::Folder) {
      RestoreLinksIn(path, root);
      continue;
    }
    std::string target;
    if (entry.kind != platform::EntryKind::Link ||
        platform::ReadLink(path, target) || !target.starts_with(root + "/"))
      continue;
    platform::ReplaceLink(path, target.substr(root.size()));
  }
}

}  // namespace

std::string ExtractToStaging(const std::string& versionName,
                             const std::string& backupFolder,
                             const std::string& archiver,
                             const std::string& format) {
  const std::string folder = MakeStagingFolder(backupFolder);
  CStagingGuard guard(folder);
  const ArchiverRun run = RunArchiver(StagingExtractCommand(
      versionName, backupFolder, folder, archiver, format));
  // 7-Zip's status 1 means an entry was skipped: the version would come
  // back incomplete, so it is a failure like any other.
  if (!run.started || run.exitCode != 0) throw CExcp(Error::CompressingFiles);
  RestoreAbsoluteLinks(folder);
  return guard.Release();
}

void RestoreAbsoluteLinks(const std::string& folder) {
  const std::string root(WithoutTrailingSlashes(folder));
  RestoreLinksIn(root, root);
}

}  // namespace ostrel
