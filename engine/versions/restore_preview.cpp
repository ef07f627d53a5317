// One walk of the version, each folder beside its counterpart in the
// project folder; with Cleanup, each project folder's listing then names
// what the version lacks.
#include "engine/versions/restore_preview.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/path_text.h"
#include "platform/entry_stamp.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::EntryStamp;
using platform::FolderEntry;
using platform::StampOf;

class CRestorePreview {
 public:
  CRestorePreview(bool cleanup, const std::atomic<bool>* stop)
      : m_bCleanup(cleanup), m_pStop(stop) {}

  // Both folders end with "/"; the project one need not exist.
  void Compare(const std::string& version, const std::string& project);

  RestoreChanges m_changes;

 private:
  bool Stopped();
  bool List(const std::string& folder, std::vector<FolderEntry>& entries);
  void CompareFolder(const std::string& version, const std::string& project,
                     const std::optional<EntryStamp>& there);
  void CompareEntry(const std::string& version, const std::string& project,
                    const std::optional<EntryStamp>& there);
  // Adds every entry below `folder` (folders only through their content).
  void CountAll(const std::string& folder, long& count);

  const bool m_bCleanup;
  const std::atomic<bool>* m_pStop;
};

bool CRestorePreview::Stopped() {
  if (m_pStop == nullptr || !m_pStop->load()) return false;
  m_changes.complete = false;
  return true;
}

bool CRestorePreview::List(const std::string& folder,
                           std::vector<FolderEntry>& entries) {
  if (!platform::ListFolder(folder, entries)) return true;
  m_changes.complete = false;
  return false;
}

void CRestorePreview::Compare(const std::string& version,
                              const std::string& project) {
  if (Stopped()) return;
  std::vector<FolderEntry> entries;
  if (!List(version, entries)) return;
  std::unordered_set<std::string> names;
  for (const FolderEntry& entry : entries) {
    names.insert(entry.name);
    const std::string from = version + entry.name;
    const std::string to = project + entry.name;
    const std::optional<EntryStamp> there = StampOf(to);
    if (entry.kind == EntryKind::Folder) {
      CompareFolder(from + "/", to, there);
    } else {
      CompareEntry(from, to, there);
    }
  }
  if (!m_bCleanup || !platform::IsDirectory(project)) return;
  std::vector<FolderEntry> present;
  if (!List(project, present)) return;
  for (const FolderEntry& entry : present) {
    if (names.count(entry.name) != 0) continue;
    if (entry.kind == EntryKind::Folder) {
      CountAll(project + entry.name + "/", m_changes.removed);
    } else {
      ++m_changes.removed;
    }
  }
}

// An entry of another kind in the folder's place goes with Cleanup, and is
// replaced without it.
void CRestorePreview::CompareFolder(const std::string& version,
                                    const std::string& project,
                                    const std::optional<EntryStamp>& there) {
  if (there && there->kind == EntryKind::Folder) {
    Compare(version, project + "/");
    return;
  }
  if (there) ++(m_bCleanup ? m_changes.removed : m_changes.replaced);
  CountAll(version, m_changes.added);
}

void CRestorePreview::CompareEntry(const std::string& version,
                                   const std::string& project,
                                   const std::optional<EntryStamp>& there) {
  if (!there) {
    ++m_changes.added;
    return;
  }
  if (there->kind == EntryKind::Folder) {
    // A folder where the version has a file: Cleanup deletes its content
    // and the file comes in; without it the folder is in the way.
    if (m_bCleanup) {
      CountAll(project + "/", m_changes.removed);
      ++m_changes.added;
    } else {
      ++m_changes.replaced;
    }
    return;
  }
  const std::optional<EntryStamp> here = StampOf(version);
  if (!here) {
    m_changes.complete = false;
  } else if (*here == *there) {
    ++m_changes.unchanged;
  } else {
    ++m_changes.replaced;
  }
}

void CRestorePreview::CountAll(const std::string& folder, long& count) {
  if (Stopped()) return;
  std::vector<FolderEntry> entries;
  if (!List(folder, entries)) return;
  for (const FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::Folder) {
      CountAll(folder + entry.name + "/", count);
    } else {
      ++count;
    }
  }
}

}  // namespace

RestoreChanges PreviewRestore(const std::string& versionFolder,
                              const std::string& projectFolder, bool cleanup,
                              const std::atomic<bool>* stop) {
  CRestorePreview preview(cleanup, stop);
  preview.Compare(WithTrailingSlash(versionFolder),
                  WithTrailingSlash(projectFolder));
  return preview.m_changes;
}

}  // namespace ostrel
