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
#include "platform/open_folder.h"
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
// its own "/" once `root` is taken off its front. A folder whose link is
// replaced gets back the modification time the archiver gave it: the
// restore passes it on to the project. False when a link or a time could
// not be put right.
bool RestoreLinksIn(const std::string& folder, const std::string& root) {
  platform::FolderStamp stamp;
  std::vector<platform::FolderEntry> entries;
  if (platform::StampOfFolder(folder, stamp) ||
      platform::ListFolder(folder, entries))
    return false;
  bool right = true;
  bool replaced = false;
  for (const platform::FolderEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    if (entry.kind == platform::EntryKind::Folder) {
      right = RestoreLinksIn(path, root) && right;
      continue;
    }
    std::string target;
    if (entry.kind != platform::EntryKind::Link ||
        platform::ReadLink(path, target) || !target.starts_with(root + "/"))
      continue;
    right = !platform::ReplaceLink(path, target.substr(root.size())) && right;
    replaced = true;
  }
  if (replaced) right = !platform::SetFolderTimes(folder, stamp) && right;
  return right;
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
  // A link left pointing into the staging folder would lead nowhere once
  // it is gone.
  if (!RestoreAbsoluteLinks(folder)) throw CExcp(Error::CompressingFiles);
  return guard.Release();
}

bool RestoreAbsoluteLinks(const std::string& folder) {
  const std::string root(WithoutTrailingSlashes(folder));
  return RestoreLinksIn(root, root);
}

}  // namespace ostrel
