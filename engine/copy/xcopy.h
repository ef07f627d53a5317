// CXCopy: the filtered copy of a project folder into a new version folder,
// and the plain copy that restores one.
//
// The walk is one thread and decides everything in listing order: which
// entries are included, excluded or skipped, the lists, the file line, and
// Stop (polled before every included entry: after Stop no new copy
// starts). The file copies themselves run on a few worker threads, so the
// lists and results are those of a walk in order, at the speed of the
// machine's cores. A walk never enters the destination when it lies inside
// the source.
#pragma once

#include <string>

#include "core/progress.h"
#include "engine/copy/file_system.h"

namespace ostrel {

class CXCopy : public CFileSystem {
 public:
  // Copies what the filter lets through from `source` into the existing
  // folder `destination`; FS_RECURSE descends, FS_INCLUDE copies only what
  // matches (and the folders that hold a match one level down). Returns
  // kCopyDone, kCopyStopped, or kCopyNotDone when the source is not a
  // folder, the term list is empty or the source cannot be listed.
  int CopyTree(const std::string& source, const std::string& destination,
               Progress& progress, int flags);
};

// The engine a backup creates, one per run.
class CFileSystemProgress : public CXCopy {};

// CopyTree; when stopped, the destination is deleted.
int RunCopy(CXCopy& engine, const std::string& source,
            const std::string& destination, Progress& progress, int flags);

// Copies every file, link and folder of `source` into `destination`,
// replacing files that are there. No filter, no lists. kCopyDone,
// kCopyStopped, or kCopyNotDone when the source is not a folder. `failures`
// counts what could not be copied.
int CopyFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures = nullptr);

// CopyFolder's result, by moving instead of copying: each entry of `source`
// is renamed into `destination` (an existing folder). What is missing there
// moves whole, a file or link replaces the file or link there (a link is
// replaced, never written through), a folder merges into the folder of
// that name; anything else there is a failure and stays. An entry that
// cannot be renamed (another file system) is copied and then deleted. The
// file line shows each entry moved; Stop is polled before each. What could
// not be moved stays in `source`.
int MoveFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures = nullptr);

// CopyFolder; when stopped and `deleteOnStop`, the destination is deleted.
int CopyFolderOrClean(const std::string& source, const std::string& destination,
                      Progress& progress, bool deleteOnStop,
                      int* failures = nullptr);

}  // namespace ostrel
