// The entry points of the copies: the checks before a walk, and the clean-up
// after a stopped one. The walk itself is CCopyWalk.
#include "engine/copy/xcopy.h"

#include "core/path_text.h"
#include "engine/copy/copy_walk.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

std::string Trimmed(const std::string& path) {
  return std::string(WithoutTrailingSlash(path));
}

}  // namespace

int CXCopy::CopyTree(const std::string& source, const std::string& destination,
                     Progress& progress, int flags) {
  if (!platform::IsDirectory(source) || m_terms.empty()) return kCopyNotDone;
  m_nFlags = flags;
  CCopyWalk walk(this, progress, flags);
  return walk.Run(Trimmed(source), Trimmed(destination));
}

int RunCopy(CXCopy& engine, const std::string& source,
            const std::string& destination, Progress& progress, int flags) {
  const int result = engine.CopyTree(source, destination, progress, flags);
  if (result == kCopyStopped) CFileSystem::DeleteTree(destination, false);
  return result;
}

int CopyFolder(const std::string& source, const std::string& destination,
               Progress& progress, int* failures) {
  if (failures) *failures = 0;
  if (!platform::IsDirectory(source)) return kCopyNotDone;
  CCopyWalk walk(nullptr, progress, FS_RECURSE);
  const int result = walk.Run(Trimmed(source), Trimmed(destination));
  if (failures) *failures = walk.Failures();
  return result;
}

int CopyFolderOrClean(const std::string& source, const std::string& destination,
                      Progress& progress, bool deleteOnStop, int* failures) {
  const int result = CopyFolder(source, destination, progress, failures);
  if (result == kCopyStopped && deleteOnStop)
    CFileSystem::DeleteTree(destination, false);
  return result;
}

}  // namespace ostrel
