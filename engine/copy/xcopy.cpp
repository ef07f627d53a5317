// The entry points of the filtered copy: the checks before a walk, and the
// clean-up after a stopped one. The walk itself is CCopyWalk; the operation
// time is formatted once, from the time the walk kept.
#include "engine/copy/xcopy.h"

#include "core/path_text.h"
#include "engine/copy/copy_walk.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"

namespace ostrel {

void CXCopy::SkipFolder(const std::string& path) {
  platform::FolderIdentity identity;
  if (!platform::IdentityOfFolder(path, identity))
    m_skipped.push_back(identity);
}

int CXCopy::CopyTree(const std::string& source, const std::string& destination,
                     Progress& progress, int flags) {
  if (!platform::IsDirectory(source) || m_filter.Terms().empty())
    return kCopyNotDone;
  if (!m_strSpoolFolder.empty() && !m_result.spool)
    m_result.spool = CPathSpool::Create(m_strSpoolFolder);
  CCopyWalk walk(&m_filter, &m_result, progress, flags);
  for (const platform::FolderIdentity& identity : m_skipped)
    walk.SkipFolder(identity);
  walk.LinkUnchangedFrom(m_strEarlierCopy);
  const int result = walk.Run(std::string(WithoutTrailingSlash(source)),
                              std::string(WithoutTrailingSlash(destination)));
  m_result.operationTime =
      FormatOperationTime(m_strTimeFormat, walk.LastFolderStart());
  return result;
}

int RunCopy(CXCopy& engine, const std::string& source,
            const std::string& destination, Progress& progress, int flags) {
  const int result = engine.CopyTree(source, destination, progress, flags);
  if (result == kCopyStopped || result == kCopyDestinationFailed)
    DeleteTree(destination, DeleteScope::Folder);
  return result;
}

}  // namespace ostrel
