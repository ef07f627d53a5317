// One walk of the version, each folder beside its counterpart in the
// project folder; with Cleanup, each project folder's listing then names
// what the version lacks.
#include "engine/versions/restore_comparison.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "core/path_text.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::EntryStamp;
using platform::FolderEntry;
using platform::StampOf;

// `nanos` cut down to a whole number of `step`s, before the epoch as well.
std::int64_t CutToStep(std::int64_t nanos, std::int64_t step) {
  const std::int64_t rest = nanos % step;
  return nanos - (rest < 0 ? rest + step : rest);
}

bool SameAsInVersion(const VersionEntry& entry, const EntryStamp& there) {
  return entry.modifiedNanos && entry.kind == there.kind &&
         entry.size == there.size &&
         CutToStep(*entry.modifiedNanos, entry.timeStepNanos) ==
             CutToStep(there.modifiedNanos, entry.timeStepNanos);
}

class CRestoreComparison {
 public:
  CRestoreComparison(CVersionSide& version, bool cleanup,
                     const std::atomic<bool>* stop)
      : m_version(version), m_bCleanup(cleanup), m_pStop(stop) {}

  // `version` as CVersionSide::List takes it; `project` ends with "/" and
  // need not exist.
  void Compare(const std::string& version, const std::string& project);

  RestoreChanges m_changes;

 private:
  bool Stopped();
  bool ListVersion(const std::string& folder,
                   std::vector<VersionEntry>& entries);
  bool ListProject(const std::string& folder,
                   std::vector<FolderEntry>& entries);
  void CompareFolder(const std::string& version, const std::string& project,
                     const std::optional<EntryStamp>& there);
  void CompareEntry(const VersionEntry& entry, const std::string& project,
                    const std::optional<EntryStamp>& there);
  // Add every entry below the folder (folders only through their content),
  // of the version or of the project folder.
  template <typename Entry>
  using Lister = bool (CRestoreComparison::*)(const std::string&,
                                              std::vector<Entry>&);
  template <typename Entry>
  void CountAll(const std::string& folder, long& count, Lister<Entry> list);
  void CountVersion(const std::string& folder, long& count);
  void CountProject(const std::string& folder, long& count);

  CVersionSide& m_version;
  const bool m_bCleanup;
  const std::atomic<bool>* m_pStop;
};

bool CRestoreComparison::Stopped() {
  if (m_pStop == nullptr || !m_pStop->load()) return false;
  m_changes.complete = false;
  return true;
}

bool CRestoreComparison::ListVersion(const std::string& folder,
                                     std::vector<VersionEntry>& entries) {
  if (m_version.List(folder, entries)) return true;
  m_changes.complete = false;
  return false;
}

bool CRestoreComparison::ListProject(const std::string& folder,
                                     std::vector<FolderEntry>& entries) {
  if (!platform::ListFolder(folder, entries)) return true;
  m_changes.complete = false;
  return false;
}

void CRestoreComparison::Compare(const std::string& version,
                                 const std::string& project) {
  if (Stopped()) return;
  std::vector<VersionEntry> entries;
  if (!ListVersion(version, entries)) return;
  std::unordered_set<std::string> names;
  for (const VersionEntry& entry : entries) {
    names.insert(entry.name);
    const std::string to = project + entry.name;
    const std::optional<EntryStamp> there = StampOf(to);
    if (entry.kind == EntryKind::Folder) {
      CompareFolder(version + entry.name + "/", to, there);
    } else {
      CompareEntry(entry, to, there);
    }
  }
  if (!m_bCleanup || !platform::IsDirectory(project)) return;
  std::vector<FolderEntry> present;
  if (!ListProject(project, present)) return;
  for (const FolderEntry& entry : present) {
    if (names.count(entry.name) != 0) continue;
    if (entry.kind == EntryKind::Folder) {
      CountProject(project + entry.name + "/", m_changes.removed);
    } else {
      ++m_changes.removed;
    }
  }
}

// An entry of another kind in the folder's place goes with Cleanup, and is
// replaced without it. Only a real folder is entered, never a link to one:
// the restore does not write through it either.
void CRestoreComparison::CompareFolder(const std::string& version,
                                       const std::string& project,
                                       const std::optional<EntryStamp>& there) {
  if (there && there->kind == EntryKind::Folder) {
    Compare(version, project + "/");
    return;
  }
  if (there) ++(m_bCleanup ? m_changes.removed : m_changes.replaced);
  CountVersion(version, m_changes.added);
}

void CRestoreComparison::CompareEntry(const VersionEntry& entry,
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
      CountProject(project + "/", m_changes.removed);
      ++m_changes.added;
    } else {
      ++m_changes.replaced;
    }
    return;
  }
  if (!entry.known) {
    m_changes.complete = false;
  } else if (SameAsInVersion(entry, *there)) {
    ++m_changes.unchanged;
  } else {
    ++m_changes.replaced;
  }
}

template <typename Entry>
void CRestoreComparison::CountAll(const std::string& folder, long& count,
                                  Lister<Entry> list) {
  if (Stopped()) return;
  std::vector<Entry> entries;
  if (!(this->*list)(folder, entries)) return;
  for (const Entry& entry : entries) {
    if (entry.kind == EntryKind::Folder) {
      CountAll(folder + entry.name + "/", count, list);
    } else {
      ++count;
    }
  }
}

void CRestoreComparison::CountVersion(const std::string& folder, long& count) {
  CountAll(folder, count, &CRestoreComparison::ListVersion);
}

void CRestoreComparison::CountProject(const std::string& folder, long& count) {
  CountAll(folder, count, &CRestoreComparison::ListProject);
}

}  // namespace

RestoreChanges CompareWithProject(CVersionSide& version,
                                  const std::string& projectFolder,
                                  bool cleanup, const std::atomic<bool>* stop) {
  CRestoreComparison comparison(version, cleanup, stop);
  comparison.Compare("", WithTrailingSlash(projectFolder));
  return comparison.m_changes;
}

CFolderVersion::CFolderVersion(const std::string& folder)
    : m_strRoot(WithTrailingSlash(folder)) {}

// Files are looked at with the listing: their stamps are what the walk
// compares.
bool CFolderVersion::List(const std::string& folder,
                          std::vector<VersionEntry>& entries) {
  std::vector<FolderEntry> found;
  if (platform::ListFolder(m_strRoot + folder, found)) return false;
  entries.clear();
  entries.reserve(found.size());
  for (FolderEntry& item : found) {
    VersionEntry entry;
    entry.kind = item.kind;
    if (item.kind != EntryKind::Folder) {
      const std::optional<EntryStamp> stamp =
          StampOf(m_strRoot + folder + item.name);
      entry.known = stamp.has_value();
      if (stamp) {
        entry.kind = stamp->kind;
        entry.size = stamp->size;
        entry.modifiedNanos = stamp->modifiedNanos;
      }
    }
    entry.name = std::move(item.name);
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace ostrel
