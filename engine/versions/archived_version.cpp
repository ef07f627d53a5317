// The tree is kept flat, folder by folder, so the walk finds a folder's
// entries by its path without climbing down from the top.
#include "engine/versions/archived_version.h"

#include <utility>

namespace ostrel {
namespace {

using platform::EntryKind;

}  // namespace

// The root folder "" exists from the start, so FolderAt finds it and its climb up the parents ends
// there.
CArchivedVersion::CArchivedVersion() { m_folders[""]; }

CArchivedVersion::Folder* CArchivedVersion::FolderAt(const std::string& path) {
  if (const auto found = m_folders.find(path); found != m_folders.end())
    return &found->second;
  // "a/b/": the parent "a/" and the name "b".
  const std::size_t slash = path.rfind('/', path.size() - 2);
  const std::string parentPath =
      slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name =
      path.substr(parentPath.size(), path.size() - parentPath.size() - 1);
  Folder* parent = FolderAt(parentPath);
  if (parent == nullptr) return nullptr;
  // A new name becomes a folder entry in its parent; a file already under that name makes the path
  // a contradiction.
  const auto [place, made] = parent->try_emplace(name);
  if (made) {
    place->second.name = name;
    place->second.kind = EntryKind::Folder;
  } else if (place->second.kind != EntryKind::Folder) {
    return nullptr;
  }
  // Makes the folder's own map when the entry was only just made in its parent.
  return &m_folders[path];
}

void CArchivedVersion::Add(ArchivedEntry&& entry) {
  const std::size_t slash = entry.path.rfind('/');
  const std::string parentPath = slash == std::string::npos
                                     ? std::string()
                                     : entry.path.substr(0, slash + 1);
  // A folder entry only makes sure the folder exists; its size and time are not kept.
  if (entry.kind == EntryKind::Folder) {
    if (FolderAt(entry.path + "/") == nullptr) ++m_nContradictions;
    return;
  }
  Folder* parent = FolderAt(parentPath);
  const std::string name = entry.path.substr(parentPath.size());
  if (parent == nullptr) {
    ++m_nContradictions;
    return;
  }
  const auto [place, made] = parent->try_emplace(name);
  // A file over an existing folder is refused; over an existing file, its fields are overwritten
  // below.
  if (!made && place->second.kind == EntryKind::Folder) {
    ++m_nContradictions;
    return;
  }
  VersionEntry& taken = place->second;
  taken.name = name;
  taken.kind = entry.kind;
  taken.size = entry.size;
  taken.modifiedNanos = entry.modifiedNanos;
  taken.timeStepNanos = entry.timeStepNanos;
}

bool CArchivedVersion::List(const std::string& folder,
                            std::vector<VersionEntry>& entries) {
  const auto found = m_folders.find(folder);
  if (found == m_folders.end()) return false;
  // An unknown folder returns false with `entries` untouched; the order is the hash map's, not the
  // listing's.
  entries.clear();
  entries.reserve(found->second.size());
  for (const auto& [name, entry] : found->second) entries.push_back(entry);
  return true;
}

}  // namespace ostrel
