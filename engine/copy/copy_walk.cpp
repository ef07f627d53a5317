// The walk keeps what it included in the result's list as it goes, in walk
// order, and numbers each queued copy by its place there. The workers answer
// only for the copies that did not happen, so at the end those paths are
// taken out in one pass and the failed ones moved to the failed list: both
// stay in walk order, and a walk of any size holds no per-file record
// besides the list itself. Each path is built once and moved where it is
// needed last, so listing costs no copy beyond the one a queued copy takes.
#include "engine/copy/copy_walk.h"

#include <utility>

#include "core/path_text.h"
#include "platform/canonical_path.h"
#include "platform/clock.h"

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

}  // namespace

CCopyWalk::CCopyWalk(const CFilter* filter, WalkResult* result,
                     Progress& progress, int flags, Mode mode)
    : m_pFilter(filter),
      m_pResult(result),
      m_progress(progress),
      m_bRecurse((flags & FS_RECURSE) != 0),
      m_bInclude(filter && (flags & FS_INCLUDE) != 0),
      m_bCopy(mode == Mode::Copy) {}

int CCopyWalk::Run(const std::string& source, const std::string& destination) {
  m_lastFolderStart = platform::Now();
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
    std::string path = source + "/" + entry.name;
    go = entry.kind == EntryKind::Folder
             ? VisitFolder(entry.name, std::move(path), destination)
             : VisitFile(entry, std::move(path), destination);
    if (!go) break;
  }
  m_progress.SetFileLine("");
  return go && !m_progress.StopRequested();
}

// False only for Stop before the folder; a stop inside it shows at the
// next poll of this level, as it would after any included entry.
bool CCopyWalk::VisitFolder(const std::string& name, std::string source,
                            const std::string& destination) {
  if (!m_bRecurse || source == m_strSkip) return true;
  if (!IncludesFolder(name, source)) {
    Note(&WalkResult::excludedFolders, std::move(source));
    return true;
  }
  if (m_progress.StopRequested()) return false;
  m_lastFolderStart = platform::Now();
  const std::string target = destination + "/" + name;
  std::vector<FolderEntry> entries;
  if (platform::ListFolder(source, entries) || !MakeFolder(target)) {
    ++m_nFailures;
    Note(&WalkResult::failedFolders, std::move(source));
    return true;
  }
  Note(&WalkResult::includedFolders, source);  // the walk goes on with it
  WalkEntries(source, target, entries);
  return true;
}

// Links, fifos and the like are files to the walk; the copy copies a link
// as a link and fails on the rest.
bool CCopyWalk::VisitFile(const FolderEntry& entry, std::string source,
                          const std::string& destination) {
  if (!IncludesFile(entry.name)) {
    Note(&WalkResult::excludedFiles, std::move(source));
    return true;
  }
  if (m_progress.StopRequested()) return false;
  const std::size_t sequence = NextFileSequence();
  m_progress.SetFileLine(entry.name);
  if (m_bCopy)
    Workers().Queue(
        {sequence, source, destination + "/" + entry.name, entry.kind});
  Note(&WalkResult::includedFiles, std::move(source));
  return true;
}

// Include mode also takes a folder that holds a match one level down.
bool CCopyWalk::IncludesFolder(const std::string& name,
                               const std::string& path) const {
  if (!m_pFilter) return true;
  const bool matches = !m_pFilter->NoTermMatches(name);
  if (!m_bInclude) return !matches;
  return matches || m_pFilter->ContainsMatch(path, true);
}

bool CCopyWalk::IncludesFile(const std::string& name) const {
  if (!m_pFilter) return true;
  return m_pFilter->NoTermMatches(name) != m_bInclude;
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

void CCopyWalk::Note(List list, const std::string& path) {
  if (m_pResult) (m_pResult->*list).push_back(path);
}

void CCopyWalk::Note(List list, std::string&& path) {
  if (m_pResult) (m_pResult->*list).push_back(std::move(path));
}

// The place the file is about to take in the included list.
std::size_t CCopyWalk::NextFileSequence() {
  return m_pResult ? m_pResult->includedFiles.size() : m_nFilesQueued++;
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
  if (m_pResult && !mishaps.empty()) TakeOutOfIncluded(mishaps);
  return dropped;
}

// Moves the kept paths down over the paths of the copies that did not
// happen, in place; a failed copy's path goes to the failed list first.
// The first mishap's place is taken out, so each kept path moves to a place
// below its own.
void CCopyWalk::TakeOutOfIncluded(const std::vector<CopyMishap>& mishaps) {
  std::vector<std::string>& included = m_pResult->includedFiles;
  auto mishap = mishaps.begin();
  std::size_t kept = mishap->sequence;
  for (std::size_t place = kept; place < included.size(); ++place) {
    if (mishap == mishaps.end() || mishap->sequence != place) {
      included[kept++] = std::move(included[place]);
      continue;
    }
    if (!mishap->dropped)
      m_pResult->failedFiles.push_back(std::move(included[place]));
    ++mishap;
  }
  included.resize(kept);
}

}  // namespace ostrel
