// The way into a project's backup folder for a backup or a restore: its
// lock, held for the whole run, and the recovery of whatever an
// interrupted run left there. A restore takes it too, so that a backup
// beside it never rotates away the version being restored.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/folder_lock.h"

namespace ostrel {

inline constexpr std::chrono::milliseconds kBackupFolderWait =
    std::chrono::seconds(5);

// Locks `backupFolder`, waiting up to `wait` for another run of the
// project, then runs RecoverInterruptedCommit. Throws CExcp 48 when the
// other run still holds it. Null when the folder cannot be opened at all:
// the caller's own checks then fail on the missing folder.
std::unique_ptr<platform::FolderLock> EnterBackupFolder(
    const std::string& backupFolder,
    std::chrono::milliseconds wait = kBackupFolderWait);

}  // namespace ostrel
