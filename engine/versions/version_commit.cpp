// Each step of the commit can be undone by the step before it, so a failure
// anywhere leaves the folder and the index as they were.
#include "engine/versions/version_commit.h"

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_entries.h"
#include "platform/backup_entry.h"

namespace ostrel {
namespace {

[[noreturn]] void FailCommit() { throw CExcp(Error::BackupFolderFailing); }

VersionRecord RecordOf(const VersionPlan& plan,
                       const std::string& operationTime) {
  VersionRecord record;
  record.number = plan.m_nNumber;
  record.slot = plan.m_nSlot;
  const bool full = plan.m_nLimit != 0 && plan.m_nSlots >= plan.m_nLimit;
  record.count = full ? plan.m_nSlots : plan.m_nSlot;
  // Without a limit the key goes, and reads as 0 again.
  record.limited = plan.m_nLimit != 0;
  record.name = plan.m_strName;
  record.time = operationTime;
  return record;
}

// The replaced version's entry, moved aside; empty when there is none to
// move: an empty slot, one naming the new version itself, or a name with
// nothing of the format there (a file where a folder belongs is someone
// else's and stays).
std::string MoveReplacedAside(const VersionPlan& plan,
                              const std::string& backupFolder) {
  if (plan.m_strReplaced.empty() || plan.m_strReplaced == plan.m_strName)
    return {};
  const std::string replaced =
      VersionPath(backupFolder, plan.m_strReplaced, plan.m_strFormat);
  if (replaced.empty() || !IsVersionEntry(replaced, plan.m_strFormat))
    return {};
  const std::string trash =
      TrashPath(backupFolder, plan.m_strReplaced, plan.m_strFormat);
  if (platform::RenameIfFree(replaced, trash)) FailCommit();
  return trash;
}

void PutBack(const std::string& trash, const VersionPlan& plan,
             const std::string& backupFolder) {
  if (trash.empty()) return;
  // Failing here leaves the trash recorded: the next run puts it back.
  (void)platform::RenameIfFree(
      trash, VersionPath(backupFolder, plan.m_strReplaced, plan.m_strFormat));
}

}  // namespace

std::string StagingFolderPath(const std::string& backupFolder,
                              const std::string& versionName) {
  return WithTrailingSlash(backupFolder) + kStagingPrefix + versionName;
}

std::string StagedVersionPath(const std::string& backupFolder,
                              const std::string& versionName,
                              const std::string& format) {
  return VersionPath(backupFolder, kStagingPrefix + versionName, format);
}

void CommitVersion(const CProjectSettings& settings, const VersionPlan& plan,
                   const std::string& operationTime) {
  const std::string backupFolder = plan.m_strBackupFolder;
  const std::string staged =
      StagedVersionPath(backupFolder, plan.m_strName, plan.m_strFormat);
  const std::string target =
      VersionPath(backupFolder, plan.m_strName, plan.m_strFormat);

  const std::string trash = MoveReplacedAside(plan, backupFolder);
  VersionRecordUndo undo;
  if (!settings.WriteVersionRecord(RecordOf(plan, operationTime), &undo)) {
    PutBack(trash, plan, backupFolder);
    FailCommit();
  }
  if (platform::RenameIfFree(staged, target)) {
    // Undone in reverse. Should the index not take its old keys back, the
    // record stands and the staged version is complete: the next run
    // moves it into place, and the trash (no longer recorded) goes.
    if (settings.UndoVersionRecord(undo)) PutBack(trash, plan, backupFolder);
    FailCommit();
  }
  // Left behind, the trash is unrecorded and goes with the next run.
  if (!trash.empty()) (void)DeleteTree(trash, DeleteScope::Entry);
}

}  // namespace ostrel
