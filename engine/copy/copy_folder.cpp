// The plain copies are the walk without a filter or lists. CopyFolderInto
// adds what makes a copy whole or nothing: its checks before the walk, and
// the removal of everything it made when any entry failed.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/path_text.h"
#include "core/silent_progress.h"
#include "engine/copy/copy_walk.h"
#include "engine/copy/folder_tree.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// Makes each missing folder of the absolute `folder`, top first, and notes
// the ones it made so they can be taken back.
bool MakeFolders(const std::string& folder, std::vector<std::string>& made) {
  if (platform::IsDirectory(folder)) return true;
  for (std::size_t end = folder.find('/', 1);;
       end = folder.find('/', end + 1)) {
    const std::string level = folder.substr(0, end);
    if (!platform::IsDirectory(level)) {
      if (!platform::CreateFolder(level))
        made.push_back(level);
      else if (!platform::IsDirectory(level))  // not made by another meanwhile
        return false;
    }
    if (end == std::string::npos) return true;
  }
}

void RemoveMadeFolders(const std::vector<std::string>& made) {
  for (auto level = made.rbegin(); level != made.rend(); ++level)
    platform::RemoveFolder(*level);
}

// CopyFolderInto's caller shows a progress of its own, and the copy cannot
// be stopped halfway: it is whole or gone.
bool CopiedWhole(const std::string& source, const std::string& target) {
  CSilentProgress silent;
  int failures = 0;
  return CopyFolder(source, target, silent, &failures) == kCopyDone &&
         failures == 0;
}

// Copies into the destination entry, which must be new; on any failure
// nothing of the copy, nor any folder made for it, is left.
bool CopyAsNewEntry(const std::string& source, const std::string& into,
                    std::string_view name) {
  std::vector<std::string> made;
  bool copied = false;
  if (MakeFolders(into, made)) {
    const std::string entry = WithTrailingSlash(into) + std::string(name);
    // Making the entry is the test that nothing is there yet: an existing
    // entry (a dangling link too) is refused and left alone.
    if (!platform::CreateFolder(entry)) {
      copied = CopiedWhole(source, entry);
      if (!copied) DeleteTree(entry);
    }
  }
  if (!copied) RemoveMadeFolders(made);
  return copied;
}

}  // namespace

int CopyFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures) {
  if (failures) *failures = 0;
  if (!platform::IsDirectory(source)) return kCopyNotDone;
  CCopyWalk walk(nullptr, nullptr, progress, FS_RECURSE);
  const int result = walk.Run(std::string(WithoutTrailingSlash(source)),
                              std::string(WithoutTrailingSlash(destination)));
  // A failed destination is a failure even when no single entry took it.
  if (failures)
    *failures =
        std::max(walk.Failures(), result == kCopyDestinationFailed ? 1 : 0);
  return result;
}

int CopyFolderOrClean(const std::string& source, const std::string& destination,
                      Progress& progress, bool deleteOnStop, int* failures) {
  const int result = CopyFolder(source, destination, progress, failures);
  if (result == kCopyStopped && deleteOnStop)
    DeleteTree(destination, DeleteScope::Folder);
  return result;
}

bool CopyFolderInto(const std::string& source, const std::string& destination) {
  const std::string from(WithoutTrailingSlashes(source));
  const std::string_view name = LastComponent(from);
  if (destination.empty() || !IsSingleComponent(name) ||
      !platform::IsDirectory(from) || platform::IsLink(from))
    return false;
  const std::string realFrom = platform::CanonicalPath(from);
  const std::string realInto = platform::CanonicalPath(destination);
  // A destination inside the source would be copied into itself without end.
  if (realFrom.empty() || realInto.empty() ||
      IsSameOrInside(realInto, realFrom))
    return false;
  return CopyAsNewEntry(realFrom, realInto, name);
}

}  // namespace ostrel
