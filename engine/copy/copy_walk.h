// One walk of a source folder into a destination folder: the filtered copy
// and the plain copy are both this walk.
//
// The walk runs on the calling thread and decides everything in listing
// order: what is included, excluded or skipped, the lists, the file line
// and Stop, polled before every included entry and at the end of every
// folder. It creates each included folder itself, before anything inside it
// is copied; the file copies go to CCopyWorkers. Links are entries of their
// own: copied as links, never entered. A folder or file that cannot be
// copied is listed as failed, not included; a folder that cannot be created
// or listed is not walked. The destination, when it lies inside the source,
// is never entered or listed.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "engine/copy/copy_workers.h"
#include "engine/copy/filter.h"
#include "engine/copy/walk_result.h"
#include "platform/file_system.h"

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

  // Walks `source` into the existing folder `destination`, both without a
  // trailing "/" ("" stands for the root). kCopyDone; kCopyStopped when
  // Stop came, even while the last copies were finishing; kCopyNotDone when
  // the source cannot be listed. Returns once every copy has ended.
  int Run(const std::string& source, const std::string& destination);

  // Folders and files that could not be copied.
  int Failures() const { return m_nFailures; }
  // When the walk of the last folder it entered began (the walk's own start
  // when it entered none): the operation time.
  std::time_t LastFolderStart() const { return m_lastFolderStart; }

 private:
  using List = std::vector<std::string> WalkResult::*;

  bool WalkEntries(const std::string& source, const std::string& destination,
                   const std::vector<platform::FolderEntry>& entries);
  bool VisitFolder(const std::string& name, std::string source,
                   const std::string& destination);
  bool VisitFile(const platform::FolderEntry& entry, std::string source,
                 const std::string& destination);
  bool IncludesFolder(const std::string& name, const std::string& path) const;
  bool IncludesFile(const std::string& name) const;
  bool MakeFolder(const std::string& target) const;

  void Note(List list, const std::string& path);
  void Note(List list, std::string&& path);
  std::size_t NextFileSequence();
  CCopyWorkers& Workers();
  bool Settle();
  void TakeOutOfIncluded(const std::vector<CopyMishap>& mishaps);

  const CFilter* m_pFilter;
  WalkResult* m_pResult;
  Progress& m_progress;
  bool m_bRecurse;
  bool m_bInclude;
  bool m_bCopy;
  std::string m_strSkip;  // the destination as a walk path, when inside
  std::optional<CCopyWorkers> m_workers;  // started by the first file
  std::size_t m_nFilesQueued = 0;  // the sequence when no list numbers them
  int m_nFailures = 0;
  std::time_t m_lastFolderStart = 0;
};

}  // namespace ostrel
