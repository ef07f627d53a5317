// Child paths are the folder with one "/" between it and the name, so a
// folder given with or without its trailing "/" (or the root) is walked the
// same. Both helpers take the entry kinds from one listing of the folder, so a
// link found there is a link (never entered, never emptied through); only
// the folder the caller names is checked for being a link itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "core/path_text.h"
#include "engine/copy/file_system.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// A folder, not a link to one. The link test looks at the path without its
// trailing "/", since "link/" names the link's target.
bool IsRealFolder(const std::string& path) {
  std::string_view bare = path;
  while (bare.size() > 1 && bare.back() == '/') bare.remove_suffix(1);
  return platform::IsDirectory(path) && !platform::IsLink(std::string(bare));
}

// Deletes each entry of `folder`. A folder without write permission keeps
// its entries; it is opened up once, at the first entry that stays.
int DeleteEntries(const std::string& folder,
                  const std::vector<platform::FolderEntry>& entries) {
  int failures = 0;
  bool openedUp = false;
  for (const platform::FolderEntry& entry : entries) {
    const std::string path = WithTrailingSlash(folder) + entry.name;
    bool deleted = DeleteFolderTree(path);
    if (!deleted && !openedUp) {
      openedUp = true;
      platform::SetAttributes(folder, platform::FileAttributes::Normal);
      deleted = DeleteFolderTree(path);
    }
    if (!deleted) ++failures;
  }
  return failures;
}

}  // namespace

bool CFileSystem::DeleteTree(const std::string& folder, bool keepFolder) {
  if (!IsRealFolder(folder)) return false;
  // Emptying the root would take the whole system with it, whatever the
  // spelling that leads there.
  if (platform::CanonicalPath(folder) == "/") return false;
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return false;
  int failures = DeleteEntries(folder, entries);
  if (!keepFolder && platform::RemoveFolder(folder)) ++failures;
  return failures == 0;
}

bool CFileSystem::PruneEmptyFolders(const std::string& folder, bool descend) {
  if (!IsRealFolder(folder)) return false;
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return false;
  for (const platform::FolderEntry& entry : entries) {
    if (entry.kind != platform::EntryKind::Folder) continue;
    const std::string child = WithTrailingSlash(folder) + entry.name;
    if (platform::IsDirectoryEmpty(child)) {
      if (platform::RemoveFolder(child)) return false;
    } else if (descend) {
      PruneEmptyFolders(child, true);  // one pass: its result is not ours
    }
  }
  return true;
}

}  // namespace ostrel
