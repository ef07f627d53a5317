// What selects a walk of a folder tree and what it ends with: the walk
// flags, the outcome every copy and move returns, and the lists of what one
// filtered walk did.
//
// The lists hold full source paths in walk order, each folder before its
// contents; how many of a kind there were is the size of its list (or its
// count in the spool, for a walk that kept them on disk). A file
// or folder that could not be copied is listed as failed, not as included.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/copy/path_spool.h"

namespace ostrel {

// Walk flags of CopyTree.
inline constexpr int FS_RECURSE = 1;           // descend into subfolders
inline constexpr int FS_INCLUDE = 0x40000000;  // copy only what matches

// Outcomes of the copies and moves.
inline constexpr int kCopyDone = 1;
inline constexpr int kCopyStopped = -1;
inline constexpr int kCopyNotDone = 0;
// The destination could not take what was copied (full, over quota,
// read-only, failing): nothing after the first such error is worth trying,
// and what was written is no complete copy.
inline constexpr int kCopyDestinationFailed = -2;

// Every member has an initializer, so a result can be written with only the
// lists it needs named.
struct WalkResult {
  std::vector<std::string> includedFolders{};
  std::vector<std::string> includedFiles{};
  std::vector<std::string> excludedFolders{};
  std::vector<std::string> excludedFiles{};
  std::vector<std::string> failedFolders{};
  std::vector<std::string> failedFiles{};
  // Sockets and devices: listed, never copied, no failure.
  std::vector<std::string> skippedFiles{};
  // Files whose size or modification time changed while they were copied:
  // the copy is kept, but it may mix old and new content.
  std::vector<std::string> changedFiles{};
  // The first error the destination gave, with kCopyDestinationFailed.
  std::error_code destinationError{};
  // The local time in the engine's time format, stamped when the walk of a
  // folder starts: the last folder's start once the walk is over.
  std::string operationTime{};
  // Where the walk keeps the lists above (all but the changed files, which
  // are few) when it was given one; they then stay empty here.
  std::shared_ptr<CPathSpool> spool{};

  std::size_t FailureCount() const {
    if (spool)
      return spool->Count(CPathSpool::List::FailedFolders) +
             spool->Count(CPathSpool::List::FailedFiles);
    return failedFolders.size() + failedFiles.size();
  }
};

}  // namespace ostrel
