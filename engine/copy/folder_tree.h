// Whole folder trees: delete one, prune its empty folders, copy one, or move
// one's entries into another folder. The copies are the plain walk of the
// copy engine (no filter, no lists), on its worker threads.
//
// Symbolic links are entries of their own everywhere here: copied as links,
// deleted as links, never entered. Only the path a caller names is checked
// for being a link itself; inside a tree, an entry is what its folder's
// listing says it is. A trailing "/" on a path is ignored.
#pragma once

#include <string>
#include <system_error>

#include "core/progress.h"
#include "engine/copy/walk_result.h"

namespace ostrel {

// How much DeleteTree takes.
enum class DeleteScope {
  // Whatever is at the path: a folder with everything in it, or the one
  // file or link there (a link to a folder as the link). Nothing there, or
  // a path below a file, counts as gone. Refused: a path whose last
  // component is empty, "." or ".." (the root among them).
  Entry,
  // A real folder with everything in it. Refused: anything else (nothing
  // there, a file, a link to a folder however spelled) and the root,
  // whatever the spelling.
  Folder,
  // Everything a real folder holds; the folder itself stays. Refused as
  // Folder is.
  Contents
};

// Deletes the tree at `path`, `scope` deciding how much of it. A folder
// without write permission keeps its entries: it is opened up once, at the
// first entry it refuses. Entries that cannot be deleted are left and the
// rest goes on. True when everything to be deleted is gone; false, with
// nothing deleted, when the path is refused.
bool DeleteTree(const std::string& path,
                DeleteScope scope = DeleteScope::Entry);

// Removes the empty subfolders of `folder` (and, with `descend`, of the
// subfolders that are not empty), in one pass: a folder emptied by it
// stays. Every folder it looks into keeps the times it had. False when
// `folder` is not a real folder or cannot be listed, an empty subfolder of
// it cannot be removed, or a folder's times cannot be put back.
// `storageFailure`, when given, gets the first error by which the file
// system showed it has failed (see platform::IsStorageFailure); empty
// otherwise.
bool PruneEmptyFolders(const std::string& folder, bool descend,
                       std::error_code* storageFailure = nullptr);

// Copies every file, link and folder of `source` into `destination`,
// replacing files that are there. Each folder written into, `destination`
// included, takes its source folder's times once it is filled; a folder
// the copy makes takes its mode too. kCopyDone, kCopyStopped, or kCopyNotDone
// when the source is not a folder or the destination cannot be opened.
// `failures` counts what could not be copied; the rest is copied all the
// same, unless the destination itself fails (full, read-only, I/O): then
// kCopyDestinationFailed, with at least one failure, and no copy after it.
int CopyFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures = nullptr);

// CopyFolder; when stopped and `deleteOnStop`, the destination is deleted.
int CopyFolderOrClean(const std::string& source, const std::string& destination,
                      Progress& progress, bool deleteOnStop,
                      int* failures = nullptr);

// Copies the folder `source` into the folder `destination` under its own
// name, whole or not at all: "/a/Site" into "/b" makes "/b/Site". Missing
// folders of `destination` are made. Refuses (false, nothing written) a
// source that is no real folder or has no name of its own, a destination
// inside the source, and a destination entry that already exists. Any entry
// that cannot be copied makes the whole copy fail, and what was copied is
// removed again, with the folders made for it. Shows nothing and cannot be
// stopped.
bool CopyFolderInto(const std::string& source, const std::string& destination);

// CopyFolder's result, by moving instead of copying: each entry of `source`
// is renamed into `destination` (an existing folder). What is missing there
// moves whole, a file or link replaces the file or link there (a link is
// replaced, never written through), a folder merges into the folder of
// that name; anything else there is a failure and stays. An entry that
// cannot be renamed (another file system) is copied and then deleted. The
// file line shows each entry moved; Stop is polled before each. What could
// not be moved stays in `source`. A folder merged into, and `destination`
// when the move was not stopped, then takes the times its source folder had
// (a folder moved whole keeps its own).
int MoveFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures = nullptr);

}  // namespace ostrel
