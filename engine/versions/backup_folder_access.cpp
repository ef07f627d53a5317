/*
 * Takes the backup folder's lock, then recovers an interrupted commit while the lock is held.
 */
#include "engine/versions/backup_folder_access.h"

#include "core/excp.h"
#include "engine/versions/version_commit.h"

namespace ostrel {

std::unique_ptr<platform::FolderLock> EnterBackupFolder(
    const std::string& backupFolder, std::chrono::milliseconds wait) {
  std::error_code error;
  auto lock = platform::FolderLock::Acquire(backupFolder, wait, error);
  if (!lock) {
    // Only a timed-out wait means busy; any other failure returns null.
    if (error == std::errc::resource_unavailable_try_again)
      throw CExcp(Error::ProjectBusy);
    return nullptr;
  }
  RecoverInterruptedCommit(backupFolder);
  return lock;
}

}  // namespace ostrel
