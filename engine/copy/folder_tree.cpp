// Both walks take each folder's entry kinds from its one listing, so no entry
// is looked at twice, and a link found there is never entered. Only the path
// a caller names is checked for being a link itself.
#include "engine/copy/folder_tree.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "core/path_text.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"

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
    // A folder without write permission keeps its entries; it is opened up
    // once, at the first entry it refuses.
    if (IsRefusedForRights(error) && !madeWritable) {
      madeWritable = true;
      platform::SetAttributes(folder, platform::FileAttributes::Normal);
      error = RemoveEntry(path, entry.kind);
    }
    if (!IsGone(error)) allGone = false;
  }
  return allGone;
}

// Copies what the folder `from` holds into the existing folder `to`; stops
// at the first entry that fails.
bool CopyContents(const std::string& from, const std::string& to) {
  std::vector<FolderEntry> entries;
  if (platform::ListFolder(from, entries)) return false;
  for (const FolderEntry& entry : entries) {
    const std::string source = from + "/" + entry.name;
    const std::string target = to + "/" + entry.name;
    switch (entry.kind) {
      case EntryKind::Folder:
        if (platform::CreateFolder(target) || !CopyContents(source, target))
          return false;
        break;
      case EntryKind::File:
      case EntryKind::Link:
        if (platform::CopyFile(source, target)) return false;
        break;
      case EntryKind::Other:
        return false;  // fifos, sockets and devices have no copy
    }
  }
  return true;
}

// Makes each missing folder of the absolute `folder`, top first, and notes
// the ones it made so they can be taken back.
bool MakeFolders(const std::string& folder, std::vector<std::string>& made) {
  if (platform::IsDirectory(folder)) return true;
  for (std::size_t end = folder.find('/', 1);;
       end = folder.find('/', end + 1)) {
    const std::string level = folder.substr(0, end);
    if (!platform::IsDirectory(level)) {
      if (!platform::CreateFolder(level))
        made.push_back(level);
      else if (!platform::IsDirectory(level))  // not made by another meanwhile
        return false;
    }
    if (end == std::string::npos) return true;
  }
}

void RemoveMadeFolders(const std::vector<std::string>& made) {
  for (auto level = made.rbegin(); level != made.rend(); ++level)
    platform::RemoveFolder(*level);
}

// Copies into the destination entry, which must be new; on any failure
// nothing of the copy, nor any folder made for it, is left.
bool CopyAsNewEntry(const std::string& source, const std::string& into,
                    std::string_view name) {
  std::vector<std::string> made;
  bool copied = false;
  if (MakeFolders(into, made)) {
    const std::string entry = WithTrailingSlash(into) + std::string(name);
    // Making the entry is the test that nothing is there yet: an existing
    // entry (a dangling link too) is refused and left alone.
    if (!platform::CreateFolder(entry)) {
      copied = CopyContents(source, entry);
      if (!copied) DeleteFolderTree(entry);
    }
  }
  if (!copied) RemoveMadeFolders(made);
  return copied;
}

}  // namespace

bool DeleteFolderTree(const std::string& folder) {
  const std::string path(WithoutTrailingSlashes(folder));
  // The root, "." and ".." are never deleted: each would reach far beyond
  // the folder the caller meant.
  if (!IsSingleComponent(LastComponent(path))) return false;
  // A file or a link, dangling ones too, goes as one entry; so does a link
  // to a folder, whose target is not ours to empty.
  if (!platform::IsDirectory(path) || platform::IsLink(path))
    return IsGone(platform::DeleteFile(path));
  return DeleteContents(path) && IsGone(platform::RemoveFolder(path));
}

bool CopyFolderInto(const std::string& source, const std::string& destination) {
  const std::string from(WithoutTrailingSlashes(source));
  const std::string_view name = LastComponent(from);
  if (destination.empty() || !IsSingleComponent(name) ||
      !platform::IsDirectory(from) || platform::IsLink(from))
    return false;
  const std::string realFrom = platform::CanonicalPath(from);
  const std::string realInto = platform::CanonicalPath(destination);
  // A destination inside the source would be copied into itself without end.
  if (realFrom.empty() || realInto.empty() ||
      IsSameOrInside(realInto, realFrom))
    return false;
  return CopyAsNewEntry(realFrom, realInto, name);
}

}  // namespace ostrel
