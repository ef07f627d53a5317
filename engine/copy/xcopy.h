// CXCopy: the filtered copy of a project folder into a new version folder.
//
// The walk is one thread and decides everything in listing order: which
// entries are included, excluded or skipped, the lists, the file line, and
// Stop (polled before every included entry: after Stop no new copy
// starts). The file copies themselves run on a few worker threads, so the
// lists and results are those of a walk in order, at the speed of the
// machine's cores. A walk never enters the destination, nor a folder named
// to SkipFolder, wherever it meets them. Symbolic links are copied as links,
// never entered. A destination that fails (full, over quota, read-only,
// I/O) ends the copy: what was written is no complete copy.
#pragma once

#include <string>
#include <vector>

#include "core/progress.h"
#include "engine/copy/filter.h"
#include "engine/copy/operation_time.h"
#include "engine/copy/walk_result.h"
#include "platform/open_folder.h"

namespace ostrel {

class CXCopy {
 public:
  // Adds the terms of the exclusions file to the filter; see CFilter::Load.
  bool LoadFilter(const std::string& exclusionsPath) {
    return m_filter.Load(exclusionsPath);
  }
  // The strftime format of the operation time.
  void SetTimeFormat(const std::string& format) { m_strTimeFormat = format; }
  // The folder at `path` (links followed) is never entered by the walks to
  // come, however the walk reaches it: a backup folder inside the project
  // stays out of its versions. A path with no folder there adds nothing.
  void SkipFolder(const std::string& path);
  // The walks to come link the files that the earlier copy at `path` (a
  // version folder) holds unchanged, instead of copying them; "" copies
  // everything.
  void LinkUnchangedFrom(const std::string& path) { m_strEarlierCopy = path; }
  // The walks to come keep their lists in scratch files in `folder` (see
  // CPathSpool), not in memory; where none can be made there, in memory.
  void SpoolListsIn(const std::string& folder) { m_strSpoolFolder = folder; }

  // Copies what the filter lets through from `source` into the existing
  // folder `destination`; FS_RECURSE descends, FS_INCLUDE copies only what
  // matches (and the folders that hold a match one level down). The walk's
  // paths are added to the lists of Result() and its operation time
  // replaces the one there. Returns kCopyDone, kCopyStopped,
  // kCopyDestinationFailed (the error in the result), or kCopyNotDone when
  // the source is not a folder, the term list is empty, the source cannot
  // be listed or the destination cannot be opened.
  int CopyTree(const std::string& source, const std::string& destination,
               Progress& progress, int flags);

  const CFilter& Filter() const { return m_filter; }
  const WalkResult& Result() const { return m_result; }

 private:
  CFilter m_filter;
  std::string m_strTimeFormat = kDefaultTimeFormat;
  WalkResult m_result;
  std::vector<platform::FolderIdentity> m_skipped;
  std::string m_strEarlierCopy;
  std::string m_strSpoolFolder;
};

// CopyTree; when stopped or when the destination failed, the destination is
// deleted.
int RunCopy(CXCopy& engine, const std::string& source,
            const std::string& destination, Progress& progress, int flags);

}  // namespace ostrel
