// The walk keeps what it included in the result's list as it goes, in walk
// order, and numbers each queued copy by its place there. The workers answer
// only for the copies that did not simply succeed, so at the end the
// changed ones are noted, the paths of those that did not happen are taken
// out in one pass and the failed ones moved to the failed list: all stay in
// walk order, and a walk of any size holds no per-file record besides the
// list itself. Each path is built once and moved where it is needed last,
// so listing costs no copy beyond the one a queued copy takes.
//
// Each level holds its source folder and its copy open; the copies queued
// from a level hold them too, so a folder closes when the walk has left it
// and its last copy has ended. When too many are open the walk waits for
// the copies to end before it opens another.
#include "engine/copy/copy_walk.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using platform::FolderEntry;

std::string ListingPath(const std::string& folder) {
  return folder.empty() ? std::string(1, '/') : folder;
}

// Descriptors kept for everything else the process opens meanwhile.
constexpr std::size_t kLeastFolderBudget = 64;

// Where the spool keeps the list a member of the result stands for.
CPathSpool::List SpoolListOf(std::vector<std::string> WalkResult::*list) {
  using L = CPathSpool::List;
  if (list == &WalkResult::includedFolders) return L::IncludedFolders;
  if (list == &WalkResult::includedFiles) return L::IncludedFiles;
  if (list == &WalkResult::excludedFolders) return L::ExcludedFolders;
  if (list == &WalkResult::excludedFiles) return L::ExcludedFiles;
  if (list == &WalkResult::failedFolders) return L::FailedFolders;
  if (list == &WalkResult::failedFiles) return L::FailedFiles;
  return L::SkippedFiles;
}

}  // namespace

CCopyWalk::CCopyWalk(const CFilter* filter, WalkResult* result,
                     Progress& progress, int flags, Mode mode)
    : m_pFilter(filter),
      m_pResult(result),
      m_progress(progress),
      m_bRecurse((flags & FS_RECURSE) != 0),
      m_bInclude(filter && (flags & FS_INCLUDE) != 0),
      m_bCopy(mode == Mode::Copy),
      m_halt(progress) {}

void CCopyWalk::SkipFolder(const platform::FolderIdentity& identity) {
  if (!IsSkipped(identity)) m_skipped.push_back(identity);
}

int CCopyWalk::Run(const std::string& source, const std::string& destination) {
  m_lastFolderStart = platform::Now();
  OpenFolder from;
  std::vector<FolderEntry> entries;
  if (platform::COpenFolder::OpenRoot(ListingPath(source), from) ||
      from->List(entries))
    return kCopyNotDone;
  OpenFolder into;
  if (m_bCopy) {
    const std::error_code error =
        platform::COpenFolder::OpenRoot(ListingPath(destination), into);
    if (error) {
      if (!platform::IsStorageFailure(error)) return kCopyNotDone;
      FailDestination(error, {});
      return kCopyDestinationFailed;
    }
    SkipFolder(into->Identity());
  } else {
    platform::FolderIdentity identity;
    if (!platform::IdentityOfFolder(ListingPath(destination), identity))
      SkipFolder(identity);
  }
  return Walk(std::move(from), std::move(into), OpenEarlierRoot(), source,
              entries);
}

CCopyWalk::OpenFolder CCopyWalk::OpenEarlierRoot() const {
  OpenFolder earlier;
  if (!m_bCopy || m_strEarlierCopy.empty() ||
      platform::COpenFolder::OpenRoot(m_strEarlierCopy, earlier))
    return nullptr;
  return earlier;
}

// Opened without following a link, like every folder below a root.
WalkFolderRef CCopyWalk::OpenEarlierChild(const Level& level,
                                          const std::string& name) {
  OpenFolder opened;
  if (!level.earlier || level.earlier->Folder().OpenChild(name, opened))
    return nullptr;
  return Share(std::move(opened));
}

// The root level is let go before the copies are waited for, so every
// folder is closed, and every folder written into is stamped, when this
// returns.
int CCopyWalk::Walk(OpenFolder from, OpenFolder into, OpenFolder earlier,
                    const std::string& source,
                    const std::vector<FolderEntry>& entries) {
  m_nFolderBudget =
      std::max(kLeastFolderBudget, platform::OpenDescriptorLimit() / 2);
  bool completed = false;
  {
    const Level root{Share(std::move(from)),
                     into ? Share(std::move(into)) : nullptr,
                     earlier ? Share(std::move(earlier)) : nullptr};
    if (root.target)
      root.target->StampTimesWhenDone(root.source->Folder().Stamp());
    completed = WalkEntries(root, source, entries);
  }
  const bool dropped = Settle();
  if (m_halt.DestinationFailed()) {
    if (m_pResult) m_pResult->destinationError = m_halt.DestinationError();
    return kCopyDestinationFailed;
  }
  return completed && !dropped ? kCopyDone : kCopyStopped;
}

// False when the walk was halted: at an included entry, or at the end.
bool CCopyWalk::WalkEntries(const Level& level, const std::string& source,
                            const std::vector<FolderEntry>& entries) {
  bool go = true;
  for (const FolderEntry& entry : entries) {
    std::string path = source + "/" + entry.name;
    go = entry.kind == EntryKind::Folder
             ? VisitFolder(level, entry.name, std::move(path))
             : VisitFile(level, entry, std::move(path));
    if (!go) break;
  }
  m_progress.SetFileLine("");
  return go && !m_halt.Halted();
}

// False only for a halt before the folder; a halt inside it shows at the
// next poll of this level, as it would after any included entry. The
// folder is opened without following a link, so one put in its place since
// the listing fails here instead of leading the walk elsewhere.
bool CCopyWalk::VisitFolder(const Level& level, const std::string& name,
                            std::string source) {
  if (!m_bRecurse) return true;
  const bool named = NamedByFilter(name);
  if (!named && !m_bInclude) {
    if (!SkippedByName(level, name))
      Note(&WalkResult::excludedFolders, std::move(source));
    return true;
  }
  if (m_halt.Halted()) return false;
  WaitForDescriptors();
  OpenFolder opened;
  std::vector<FolderEntry> entries;
  std::error_code error = level.source->Folder().OpenChild(name, opened);
  if (!error && IsSkipped(opened->Identity())) return true;
  if (!error) error = opened->List(entries);
  // Include mode also takes a folder that holds a match one level down.
  if (!named && (error || !m_pFilter->ContainsMatch(entries, true))) {
    Note(&WalkResult::excludedFolders, std::move(source));
    return true;
  }
  m_lastFolderStart = platform::Now();
  WalkFolderRef target;
  if (!error && m_bCopy) {
    error = MakeTarget(level, name, *opened, target);
    if (platform::IsStorageFailure(error)) {
      FailDestination(error, std::move(source));
      return false;
    }
  }
  if (error) {
    ++m_nFailures;
    Note(&WalkResult::failedFolders, std::move(source));
    return true;
  }
  Note(&WalkResult::includedFolders, source);  // the walk goes on with it
  WalkFolderRef earlier = target ? OpenEarlierChild(level, name) : nullptr;
  const Level inside{Share(std::move(opened)), std::move(target),
                     std::move(earlier)};
  WalkEntries(inside, source, entries);
  return true;
}

// Links and FIFOs are copied as what they are; sockets and devices are
// nothing a copy can hold, and are only listed.
bool CCopyWalk::VisitFile(const Level& level, const FolderEntry& entry,
                          std::string source) {
  if (!NamedByFilter(entry.name)) {
    Note(&WalkResult::excludedFiles, std::move(source));
    return true;
  }
  if (entry.kind == EntryKind::Other) {
    bool fifo = false;
    if (level.source->Folder().IsChildFifo(entry.name, fifo)) {
      ++m_nFailures;
      Note(&WalkResult::failedFiles, std::move(source));
      return true;
    }
    if (!fifo) {
      Note(&WalkResult::skippedFiles, std::move(source));
      return true;
    }
  }
  if (m_halt.Halted()) return false;
  const std::size_t sequence = NextFileSequence();
  m_progress.SetFileLine(entry.name);
  if (m_bCopy)
    Workers().Queue({sequence, level.source, level.target, level.earlier,
                     entry.name, entry.kind});
  Note(&WalkResult::includedFiles, std::move(source));
  return true;
}

bool CCopyWalk::IsSkipped(const platform::FolderIdentity& identity) const {
  return std::find(m_skipped.begin(), m_skipped.end(), identity) !=
         m_skipped.end();
}

// A folder left out by its name is not opened, only looked at.
bool CCopyWalk::SkippedByName(const Level& level,
                              const std::string& name) const {
  platform::FolderIdentity identity;
  return !level.source->Folder().ChildIdentity(name, identity) &&
         IsSkipped(identity);
}

// Whether an entry's own name takes it: it matches no term, or, in include
// mode, one.
bool CCopyWalk::NamedByFilter(const std::string& name) const {
  if (!m_pFilter) return true;
  return m_pFilter->NoTermMatches(name) != m_bInclude;
}

// A folder already there will do, unless it is a link (opening it without
// following one fails): the walk would write wherever that points. Only a
// folder the walk made takes the source folder's mode; every one takes its
// times.
std::error_code CCopyWalk::MakeTarget(const Level& level,
                                      const std::string& name,
                                      const platform::COpenFolder& source,
                                      WalkFolderRef& target) {
  const platform::COpenFolder& into = level.target->Folder();
  std::error_code error = into.MakeChild(name);
  const bool made = !error;
  if (error && error != std::errc::file_exists) return error;
  OpenFolder opened;
  if ((error = into.OpenChildToWrite(name, opened))) return error;
  target = Share(std::move(opened));
  if (made)
    target->StampWhenDone(source.Stamp());
  else
    target->StampTimesWhenDone(source.Stamp());
  return {};
}

WalkFolderRef CCopyWalk::Share(OpenFolder folder) {
  return std::make_shared<CWalkFolder>(std::move(folder), m_halt,
                                       m_nLiveFolders);
}

// The queued copies hold folders open; once there are too many, they end
// before the walk opens more.
void CCopyWalk::WaitForDescriptors() {
  if (m_workers &&
      m_nLiveFolders.load(std::memory_order_relaxed) >= m_nFolderBudget)
    m_workers->WaitUntilIdle();
}

void CCopyWalk::FailDestination(std::error_code error, std::string source) {
  m_halt.FailDestination(error);
  if (source.empty()) return;
  ++m_nFailures;
  Note(&WalkResult::failedFolders, std::move(source));
}

// A path the caller still needs is copied into the call; any other is
// moved, and so built only once.
void CCopyWalk::Note(List list, std::string path) {
  if (!m_pResult) return;
  if (m_pResult->spool)
    m_pResult->spool->Add(SpoolListOf(list), path);
  else
    (m_pResult->*list).push_back(std::move(path));
}

// The place the file is about to take in the included list.
std::size_t CCopyWalk::NextFileSequence() {
  if (!m_pResult) return m_nFilesQueued++;
  if (m_pResult->spool)
    return m_pResult->spool->Added(CPathSpool::List::IncludedFiles);
  return m_pResult->includedFiles.size();
}

CCopyWorkers& CCopyWalk::Workers() {
  if (!m_workers) m_workers.emplace(m_halt, m_progress);
  return *m_workers;
}

// Waits for the copies; true when the halt dropped any of them.
bool CCopyWalk::Settle() {
  if (!m_workers) return false;
  std::vector<CopyMishap> mishaps = m_workers->Finish();
  bool dropped = false;
  for (const CopyMishap& mishap : mishaps) {
    dropped = dropped || mishap.kind == CopyMishap::Kind::Dropped;
    if (mishap.kind == CopyMishap::Kind::Failed) ++m_nFailures;
  }
  if (!m_pResult) return dropped;
  if (m_pResult->spool) {
    SettleSpool(mishaps);
    return dropped;
  }
  NoteChanged(mishaps);
  std::erase_if(mishaps, [](const CopyMishap& mishap) {
    return mishap.kind == CopyMishap::Kind::Changed;
  });
  if (!mishaps.empty()) TakeOutOfIncluded(mishaps);
  return dropped;
}

// The spooled list keeps every file queued: one pass over it finds the
// paths of the mishaps, the changed ones noted and the failed ones moved to
// the failed list, and those that did not happen are taken out of it.
void CCopyWalk::SettleSpool(const std::vector<CopyMishap>& mishaps) {
  if (mishaps.empty()) return;
  CPathSpool& spool = *m_pResult->spool;
  std::vector<std::string> failed;
  std::vector<std::size_t> takenOut;
  std::size_t place = 0;
  auto mishap = mishaps.begin();
  const bool read = spool.ForEach(
      CPathSpool::List::IncludedFiles,
      [&](std::string_view path) {
        for (; mishap != mishaps.end() && mishap->sequence == place; ++mishap) {
          if (mishap->kind == CopyMishap::Kind::Changed) {
            m_pResult->changedFiles.emplace_back(path);
            continue;
          }
          if (mishap->kind == CopyMishap::Kind::Failed)
            failed.emplace_back(path);
          takenOut.push_back(place);
        }
        ++place;
      },
      true);
  // A spool that cannot be read back still counts every failure (the
  // report, which cannot list them, then fails).
  const auto failures = std::count_if(
      mishaps.begin(), mishaps.end(), [](const CopyMishap& mishap) {
        return mishap.kind == CopyMishap::Kind::Failed;
      });
  if (!read) failed.resize(static_cast<std::size_t>(failures), "?");
  for (const std::string& path : failed)
    spool.Add(CPathSpool::List::FailedFiles, path);
  spool.TakeOutIncluded(std::move(takenOut));
}

// A changed file stays included: its copy was made, only its content may
// be a mix.
void CCopyWalk::NoteChanged(const std::vector<CopyMishap>& mishaps) {
  for (const CopyMishap& mishap : mishaps)
    if (mishap.kind == CopyMishap::Kind::Changed)
      m_pResult->changedFiles.push_back(
          m_pResult->includedFiles[mishap.sequence]);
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
    if (mishap->kind == CopyMishap::Kind::Failed)
      m_pResult->failedFiles.push_back(std::move(included[place]));
    ++mishap;
  }
  included.resize(kept);
}

}  // namespace ostrel
