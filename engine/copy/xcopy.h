// CXCopy: the filtered copy of a project folder into a new version folder.
//
// The walk is one thread and decides everything in listing order: which
// entries are included, excluded or skipped, the lists, the file line, and
// Stop (polled before every included entry: after Stop no new copy
// starts). The file copies themselves run on a few worker threads, so the
// lists and results are those of a walk in order, at the speed of the
// machine's cores. A walk never enters the destination when it lies inside
// the source. Symbolic links are copied as links, never entered.
#pragma once

#include <string>

#include "core/progress.h"
#include "engine/copy/filter.h"
#include "engine/copy/operation_time.h"
#include "engine/copy/walk_result.h"

namespace ostrel {

class CXCopy {
 public:
  // Adds the terms of the exclusions file to the filter; see CFilter::Load.
  bool LoadFilter(const std::string& exclusionsPath) {
    return m_filter.Load(exclusionsPath);
  }
  // The strftime format of the operation time.
  void SetTimeFormat(const std::string& format) { m_strTimeFormat = format; }

  // Copies what the filter lets through from `source` into the existing
  // folder `destination`; FS_RECURSE descends, FS_INCLUDE copies only what
  // matches (and the folders that hold a match one level down). The walk's
  // paths are added to the lists of Result() and its operation time
  // replaces the one there. Returns kCopyDone, kCopyStopped, or
  // kCopyNotDone when the source is not a folder, the term list is empty or
  // the source cannot be listed.
  int CopyTree(const std::string& source, const std::string& destination,
               Progress& progress, int flags);

  const CFilter& Filter() const { return m_filter; }
  const WalkResult& Result() const { return m_result; }

 private:
  CFilter m_filter;
  std::string m_strTimeFormat = kDefaultTimeFormat;
  WalkResult m_result;
};

// CopyTree; when stopped, the destination is deleted.
int RunCopy(CXCopy& engine, const std::string& source,
            const std::string& destination, Progress& progress, int flags);

}  // namespace ostrel
