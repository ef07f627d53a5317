// The walk keeps what it included in the engine's own list as it goes (one
// string, in walk order) and numbers each queued copy by where its line
// starts there. The workers answer only for the copies that did not happen,
// so at the end those lines are taken out in one pass and the failed ones
// moved to the failed list: both stay in walk order, and a walk of any size
// holds no per-file record besides the list itself.
#include "engine/copy/copy_walk.h"

#include <cstring>

#include "core/path_text.h"
#include "platform/canonical_path.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::FolderEntry;

std::string ListingPath(const std::string& folder) {
  return folder.empty() ? std::string(1, '/') : folder;
}

// Where the walk would meet the destination: the source's own spelling
// followed by the destination's canonical path below the source's. Links
// are never entered, so only this path can lead into it. Empty when the
// destination does not lie strictly inside the source.
std::string SkipPath(const std::string& source,
                     const std::string& destination) {
  const std::string from = platform::CanonicalPath(ListingPath(source));
  const std::string into = platform::CanonicalPath(ListingPath(destination));
  if (from.empty() || into.empty() || into == from ||
      !IsSameOrInside(into, from))
    return {};
  return source + "/" + into.substr(from == "/" ? 1 : from.size() + 1);
}

// Moves text[from, to) down to `kept`; returns the new end of what is kept.
std::size_t MoveDown(std::string& text, std::size_t from, std::size_t to,
                     std::size_t kept) {
  std::memmove(text.data() + kept, text.data() + from, to - from);
  return kept + (to - from);
}

}  // namespace

CCopyWalk::CCopyWalk(CFileSystem* engine, Progress& progress, int flags,
                     Mode mode)
    : m_pEngine(engine),
      m_progress(progress),
      m_bRecurse((flags & FS_RECURSE) != 0),
      m_bInclude(engine && (flags & FS_INCLUDE) != 0),
      m_bCopy(mode == Mode::Copy) {}

int CCopyWalk::Run(const std::string& source, const std::string& destination) {
  if (m_pEngine) m_pEngine->StampOperationTime();
  std::vector<FolderEntry> entries;
  if (platform::ListFolder(ListingPath(source), entries)) return kCopyNotDone;
  m_strSkip = SkipPath(source, destination);
  const bool completed = WalkEntries(source, destination, entries);
  const bool dropped = Settle();
  return completed && !dropped ? kCopyDone : kCopyStopped;
}

// False when the walk was stopped: at an included entry, or at the end.
bool CCopyWalk::WalkEntries(const std::string& source,
                            const std::string& destination,
                            const std::vector<FolderEntry>& entries) {
  bool go = true;
  for (const FolderEntry& entry : entries) {
    const std::string path = source + "/" + entry.name;
    go = entry.kind == EntryKind::Folder
             ? VisitFolder(entry.name, path, destination)
             : VisitFile(entry, path, destination);
    if (!go) break;
  }
  m_progress.SetFileLine("");
  return go && !m_progress.StopRequested();
}

// False only for Stop before the folder; a stop inside it shows at the
// next poll of this level, as it would after any included entry.
bool CCopyWalk::VisitFolder(const std::string& name, const std::string& source,
                            const std::string& destination) {
  if (!m_bRecurse || source == m_strSkip) return true;
  if (!IncludesFolder(name, source)) {
    Note(&CFileSystem::m_strExcludedFolders, &CFileSystem::m_nExcludedFolders,
         source);
    return true;
  }
  if (m_progress.StopRequested()) return false;
  if (m_pEngine) m_pEngine->StampOperationTime();
  const std::string target = destination + "/" + name;
  std::vector<FolderEntry> entries;
  if (platform::ListFolder(source, entries) || !MakeFolder(target)) {
    ++m_nFailures;
    Note(&CFileSystem::m_strFailedFolders, &CFileSystem::m_nFailedFolders,
         source);
    return true;
  }
  Note(&CFileSystem::m_strIncludedFolders, &CFileSystem::m_nIncludedFolders,
       source);
  WalkEntries(source, target, entries);
  return true;
}

// Links, fifos and the like are files to the walk; the copy copies a link
// as a link and fails on the rest.
bool CCopyWalk::VisitFile(const FolderEntry& entry, const std::string& source,
                          const std::string& destination) {
  if (!IncludesFile(entry.name)) {
    Note(&CFileSystem::m_strExcludedFiles, &CFileSystem::m_nExcludedFiles,
         source);
    return true;
  }
  if (m_progress.StopRequested()) return false;
  const std::size_t sequence = NoteIncludedFile(source);
  m_progress.SetFileLine(entry.name);
  if (m_bCopy)
    Workers().Queue(
        {sequence, source, destination + "/" + entry.name, entry.kind});
  return true;
}

// Include mode also takes a folder that holds a match one level down.
bool CCopyWalk::IncludesFolder(const std::string& name,
                               const std::string& path) const {
  if (!m_pEngine) return true;
  const bool matches = !m_pEngine->NoTermMatches(name);
  if (!m_bInclude) return !matches;
  return matches || m_pEngine->ContainsMatch(path, true);
}

bool CCopyWalk::IncludesFile(const std::string& name) const {
  if (!m_pEngine) return true;
  return m_pEngine->NoTermMatches(name) != m_bInclude;
}

// A folder already there will do, unless it is a link: the walk would write
// wherever that points.
bool CCopyWalk::MakeFolder(const std::string& target) const {
  if (!m_bCopy) return true;
  const std::error_code error = platform::CreateFolder(target);
  if (!error) return true;
  return error == std::errc::file_exists && !platform::IsLink(target) &&
         platform::IsDirectory(target);
}

void CCopyWalk::Note(std::string CFileSystem::*list, int CFileSystem::*count,
                     const std::string& path) {
  if (!m_pEngine) return;
  (m_pEngine->*list).append(path).push_back('\n');
  ++(m_pEngine->*count);
}

std::size_t CCopyWalk::NoteIncludedFile(const std::string& path) {
  if (!m_pEngine) return m_nFilesQueued++;
  const std::size_t sequence = m_pEngine->m_strIncludedFiles.size();
  Note(&CFileSystem::m_strIncludedFiles, &CFileSystem::m_nIncludedFiles, path);
  return sequence;
}

CCopyWorkers& CCopyWalk::Workers() {
  if (!m_workers) m_workers.emplace(m_progress);
  return *m_workers;
}

// Waits for the copies; true when Stop dropped any of them.
bool CCopyWalk::Settle() {
  if (!m_workers) return false;
  const std::vector<CopyMishap> mishaps = m_workers->Finish();
  bool dropped = false;
  for (const CopyMishap& mishap : mishaps) {
    dropped = dropped || mishap.dropped;
    if (!mishap.dropped) ++m_nFailures;
  }
  if (m_pEngine && !mishaps.empty()) TakeOutOfIncluded(mishaps);
  return dropped;
}

// Moves the kept lines down over the lines of the copies that did not
// happen, in place; a failed copy's line goes to the failed list first.
void CCopyWalk::TakeOutOfIncluded(const std::vector<CopyMishap>& mishaps) {
  std::string& included = m_pEngine->m_strIncludedFiles;
  std::size_t kept = mishaps.front().sequence;
  std::size_t from = kept;
  for (const CopyMishap& mishap : mishaps) {
    kept = MoveDown(included, from, mishap.sequence, kept);
    const std::size_t length = mishap.sourceLength + 1;
    if (!mishap.dropped) {
      m_pEngine->m_strFailedFiles.append(included, mishap.sequence, length);
      ++m_pEngine->m_nFailedFiles;
    }
    --m_pEngine->m_nIncludedFiles;
    from = mishap.sequence + length;
  }
  included.resize(MoveDown(included, from, included.size(), kept));
}

}  // namespace ostrel
