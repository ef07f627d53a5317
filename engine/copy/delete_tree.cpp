// DeleteTree and PruneEmptyFolders take each folder's entry kinds from its
// one listing, so no entry is looked at twice and a link found there is
// never entered or emptied through. The named path loses its trailing "/"
// first, so a folder given with or without it is walked the same.
#include <string>
#include <system_error>
#include <vector>

#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "platform/open_folder.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::FolderEntry;

// Nothing is at the path: it was removed, was never there, or lies below a
// file, where nothing can be.
bool IsGone(const std::error_code& error) {
  return !error || error == std::errc::no_such_file_or_directory ||
         error == std::errc::not_a_directory;
}

bool IsRefusedForRights(const std::error_code& error) {
  return error == std::errc::permission_denied ||
         error == std::errc::operation_not_permitted;
}

// A folder, not a link to one. The path comes without its trailing "/",
// since "link/" would name the link's target.
bool IsRealFolder(const std::string& path) {
  return platform::IsDirectory(path) && !platform::IsLink(path);
}

std::error_code RemoveEntry(const std::string& path, EntryKind kind) {
  return kind == EntryKind::Folder ? platform::RemoveFolder(path)
                                   : platform::DeleteFile(path);
}

// Deletes everything `folder` holds, going on past what cannot go; false
// when anything is left.
bool DeleteContents(const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return false;
  bool madeWritable = false;
  bool allGone = true;
  for (const FolderEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    if (entry.kind == EntryKind::Folder && !DeleteContents(path)) {
      allGone = false;  // its removal would fail: it is not empty
      continue;
    }
    std::error_code error = RemoveEntry(path, entry.kind);
    if (IsRefusedForRights(error) && !madeWritable) {
      madeWritable = true;
      platform::SetAttributes(folder, platform::FileAttributes::Normal);
      error = RemoveEntry(path, entry.kind);
    }
    if (!IsGone(error)) allGone = false;
  }
  return allGone;
}

// Whatever is at the path goes; only a real folder is emptied first.
bool DeleteEntry(const std::string& path) {
  // The root, "." and ".." are never deleted: each would reach far beyond
  // the entry the caller meant.
  if (!IsSingleComponent(LastComponent(path))) return false;
  if (!IsRealFolder(path)) return IsGone(platform::DeleteFile(path));
  return DeleteContents(path) && IsGone(platform::RemoveFolder(path));
}

// A folder that must be there: anything else is refused, and so is the
// root, which emptied would take the whole system with it.
bool DeleteFolder(const std::string& folder, bool keepFolder) {
  if (!IsRealFolder(folder) || platform::CanonicalPath(folder) == "/")
    return false;
  const bool emptied = DeleteContents(folder);
  if (keepFolder) return emptied;
  return emptied && !platform::RemoveFolder(folder);
}

// One pass of PruneEmptyFolders. Each folder's stamp is read before
// anything looks inside it, since a listing moves its access time and a
// removal its modification time; both are put back once it is done.
class CPrune {
 public:
  // False when `folder` cannot be listed or an empty subfolder of it cannot
  // be removed; what happens below its subfolders is not its result.
  bool Folder(const std::string& folder, const platform::FolderStamp& stamp,
              bool descend);
  bool TimesLost() const { return m_bTimesLost; }
  std::error_code StorageFailure() const { return m_storageFailure; }

 private:
  bool Subfolder(const std::string& child, bool descend);
  void Note(std::error_code error);

  bool m_bTimesLost = false;
  std::error_code m_storageFailure;
};

bool CPrune::Folder(const std::string& folder,
                    const platform::FolderStamp& stamp, bool descend) {
  std::vector<FolderEntry> entries;
  bool pruned = !platform::ListFolder(folder, entries);
  for (const FolderEntry& entry : entries)
    if (entry.kind == EntryKind::Folder)
      pruned = Subfolder(folder + "/" + entry.name, descend) && pruned;
  const std::error_code error = platform::SetFolderTimes(folder, stamp);
  m_bTimesLost = m_bTimesLost || error;
  Note(error);
  return pruned;
}

// False only when the subfolder was empty and stays.
bool CPrune::Subfolder(const std::string& child, bool descend) {
  platform::FolderStamp stamp;
  const bool stamped = !platform::StampOfFolder(child, stamp);
  if (platform::IsDirectoryEmpty(child)) {
    const std::error_code error = platform::RemoveFolder(child);
    Note(error);
    return !error;
  }
  if (descend && stamped) Folder(child, stamp, true);
  return true;
}

void CPrune::Note(std::error_code error) {
  if (!m_storageFailure && platform::IsStorageFailure(error))
    m_storageFailure = error;
}

}  // namespace

bool DeleteTree(const std::string& path, DeleteScope scope) {
  const std::string bare(WithoutTrailingSlashes(path));
  switch (scope) {
    case DeleteScope::Entry:
      return DeleteEntry(bare);
    case DeleteScope::Folder:
      return DeleteFolder(bare, false);
    case DeleteScope::Contents:
      return DeleteFolder(bare, true);
  }
  return false;
}

bool PruneEmptyFolders(const std::string& folder, bool descend,
                       std::error_code* storageFailure) {
  const std::string bare(WithoutTrailingSlashes(folder));
  platform::FolderStamp stamp;
  if (!IsRealFolder(bare) || platform::StampOfFolder(bare, stamp)) return false;
  CPrune prune;
  const bool pruned = prune.Folder(bare, stamp, descend);
  if (storageFailure) *storageFailure = prune.StorageFailure();
  return pruned && !prune.TimesLost();
}

}  // namespace ostrel
