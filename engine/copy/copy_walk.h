// One walk of a source folder into a destination folder: the filtered copy
// and the plain copy are both this walk.
//
// The walk runs on the calling thread and decides everything in listing
// order: what is included, excluded or skipped, the lists, the file line
// and Stop, polled before every included entry and at the end of every
// folder. It creates each included folder itself, before anything inside it
// is copied; the file copies go to CCopyWorkers.
//
// Only the two folders it is given are reached by their paths (a link there
// is followed, as the person chose it); every entry below is reached by its
// name through its open folder, and a link is never followed: links are
// copied as links, and a folder replaced by a link before the walk enters
// it fails. The lists keep the full source paths, however long. FIFOs are
// made again; sockets and devices are listed as skipped, never copied.
//
// A folder or file that cannot be copied is listed as failed, not included;
// a folder that cannot be created or listed is not walked. A destination
// that fails (full, over quota, read-only, I/O) ends the walk at once, as
// Stop does. The destination itself, and each folder named to SkipFolder,
// is never entered or listed, wherever the walk meets it.
//
// With an earlier copy of the same tree named to LinkUnchangedFrom, a file
// that copy holds unchanged at the same path is linked from it instead of
// copied (see platform::LinkUnchangedFile); where it holds nothing usable,
// or the link fails, the file is copied as always.
#pragma once

#include <atomic>
#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "engine/copy/copy_workers.h"
#include "engine/copy/filter.h"
#include "engine/copy/walk_folder.h"
#include "engine/copy/walk_result.h"
#include "platform/file_system.h"
#include "platform/open_folder.h"

namespace ostrel {

class CCopyWalk {
 public:
  enum class Mode {
    Copy,     // create the folders and copy the files
    WalkOnly  // decide and list only; nothing is created or copied
  };

  // With a filter, it decides (FS_RECURSE, FS_INCLUDE in `flags`); without
  // one, everything is taken (folders only with FS_RECURSE). With a result,
  // the walk adds its paths to the lists there; without one, no lists are
  // kept.
  CCopyWalk(const CFilter* filter, WalkResult* result, Progress& progress,
            int flags, Mode mode = Mode::Copy);

  // The folder of this identity is never entered nor listed.
  void SkipFolder(const platform::FolderIdentity& identity);
  // The root of an earlier copy whose unchanged files are linked, not
  // copied. Nothing is linked when it cannot be opened.
  void LinkUnchangedFrom(const std::string& earlierCopy) {
    m_strEarlierCopy = earlierCopy;
  }

  // Walks `source` into the existing folder `destination`, both without a
  // trailing "/" ("" stands for the root). kCopyDone; kCopyStopped when
  // Stop came, even while the last copies were finishing;
  // kCopyDestinationFailed when the destination failed (its first error in
  // the result); kCopyNotDone when the source cannot be listed or the
  // destination opened. Returns once every copy has ended, every folder
  // made has its source's mode, and every folder written into, `destination`
  // included, its source's times.
  int Run(const std::string& source, const std::string& destination);

  // Folders and files that could not be copied.
  int Failures() const { return m_nFailures; }
  // When the walk of the last folder it entered began (the walk's own start
  // when it entered none): the operation time.
  std::time_t LastFolderStart() const { return m_lastFolderStart; }

 private:
  using List = std::vector<std::string> WalkResult::*;
  using OpenFolder = std::unique_ptr<platform::COpenFolder>;

  // The folders one level of the walk reads from and writes into (no
  // destination when it only walks), and the earlier copy's folder at the
  // same place (none when there is no such folder).
  struct Level {
    WalkFolderRef source;
    WalkFolderRef target;
    WalkFolderRef earlier;
  };

  OpenFolder OpenEarlierRoot() const;
  WalkFolderRef OpenEarlierChild(const Level& level, const std::string& name);
  int Walk(OpenFolder from, OpenFolder into, OpenFolder earlier,
           const std::string& source,
           const std::vector<platform::FolderEntry>& entries);
  bool WalkEntries(const Level& level, const std::string& source,
                   const std::vector<platform::FolderEntry>& entries);
  bool VisitFolder(const Level& level, const std::string& name,
                   std::string source);
  bool VisitFile(const Level& level, const platform::FolderEntry& entry,
                 std::string source);
  bool IsSkipped(const platform::FolderIdentity& identity) const;
  bool SkippedByName(const Level& level, const std::string& name) const;
  bool NamedByFilter(const std::string& name) const;
  bool CopiesSpecialFile(const Level& level, const platform::FolderEntry& entry,
                         bool& copies);
  std::error_code MakeTarget(const Level& level, const std::string& name,
                             const platform::COpenFolder& source,
                             WalkFolderRef& target);
  WalkFolderRef Share(OpenFolder folder);
  void WaitForDescriptors();
  void FailDestination(std::error_code error, std::string source);

  void Note(List list, std::string path);
  std::size_t NextFileSequence();
  CCopyWorkers& Workers();
  bool Settle();
  void SettleSpool(const std::vector<CopyMishap>& mishaps);
  void NoteChanged(const std::vector<CopyMishap>& mishaps);
  void TakeOutOfIncluded(const std::vector<CopyMishap>& mishaps);

  const CFilter* m_pFilter;
  WalkResult* m_pResult;
  Progress& m_progress;
  bool m_bRecurse;
  bool m_bInclude;
  bool m_bCopy;
  std::vector<platform::FolderIdentity> m_skipped;
  std::string m_strEarlierCopy;
  // Declared before the workers: their copies and the folders they hold
  // report here until the last one ends.
  CCopyHalt m_halt;
  std::atomic<std::size_t> m_nLiveFolders{0};
  std::size_t m_nFolderBudget = 0;        // open folders before the walk waits
  std::optional<CCopyWorkers> m_workers;  // started by the first file
  std::size_t m_nFilesQueued = 0;  // the sequence when no list numbers them
  int m_nFailures = 0;
  std::time_t m_lastFolderStart = 0;
};

}  // namespace ostrel
