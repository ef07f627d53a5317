// Each step of the commit up to the index write is undone by the step before
// it, so a failure anywhere leaves the folder and the index as they were.
#include "engine/versions/version_commit.h"

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_entries.h"
#include "platform/backup_entry.h"
#include "platform/entry_claim.h"
#include "platform/file_sink.h"
#include "platform/file_system.h"
#include "platform/locked_file.h"
#include "platform/text_file.h"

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
  record.retired = plan.m_strRetired;
  return record;
}

// The version the commit moves aside, or empty when there is none to move:
// an empty slot, one naming the new version itself, or a name with nothing
// of the format there (a file where a folder belongs is someone else's and
// stays).
std::string ReplacedToMove(const VersionPlan& plan) {
  if (plan.m_strReplaced.empty() || plan.m_strReplaced == plan.m_strName)
    return {};
  const std::string replaced =
      VersionPath(plan.m_strBackupFolder, plan.m_strReplaced, plan.m_strFormat);
  if (replaced.empty() || !IsVersionEntry(replaced, plan.m_strFormat))
    return {};
  return plan.m_strReplaced;
}

// The steps taken so far, undone in reverse by Undo.
class CCommit {
 public:
  explicit CCommit(const VersionPlan& plan)
      : m_plan(plan),
        m_strJournal(JournalPath(plan.m_strBackupFolder)),
        m_strReplaced(ReplacedToMove(plan)) {}

  // Only a commit that moves a version aside needs its journal to outlive
  // a power failure: without one the next run would take that version for
  // a leftover. Otherwise a lost journal leaves at most an unrecorded new
  // version behind, and the journal costs no wait for the disk.
  void WriteJournal() {
    const std::string text = JournalText();
    const std::error_code error =
        m_strReplaced.empty()
            ? platform::StreamLockedFile(
                  m_strJournal, platform::StreamMode::Replace,
                  [&text](platform::CFileSink& sink) {
                    sink.Write(text);
                    return std::error_code();
                  },
                  platform::LinkRule::Replace)
            : platform::ReplaceTextFile(m_strJournal, text,
                                        platform::LinkRule::Replace);
    if (error) Fail();
    m_bJournal = true;
  }

  void MoveReplacedAside() {
    if (m_strReplaced.empty()) return;
    if (platform::RenameIfFree(ReplacedPath(), TrashPath())) Fail();
    m_bTrash = true;
  }

  void MoveStagedIntoPlace() {
    if (platform::RenameIfFree(
            StagedVersionPath(m_plan.m_strBackupFolder, m_plan.m_strName,
                              m_plan.m_strFormat),
            TargetPath()))
      Fail();
    m_bInPlace = true;
  }

  void Record(const CProjectSettings& settings,
              const std::string& operationTime) {
    if (!settings.WriteVersionRecord(RecordOf(m_plan, operationTime))) Fail();
  }

  // Past the index write nothing is undone: what is left is found by the
  // next run, with the new version recorded. The trash is the caller's to
  // delete.
  std::string Finish() {
    (void)platform::DeleteFile(m_strJournal);
    return m_bTrash ? TrashPath() : std::string();
  }

 private:
  [[noreturn]] void Fail() {
    Undo();
    FailCommit();
  }

  // Deletions and renames back to names just freed; should one of them
  // fail all the same, the journal stays for the next run to finish.
  void Undo() {
    bool undone = true;
    if (m_bInPlace) undone = DeleteTree(TargetPath(), DeleteScope::Entry);
    if (m_bTrash)
      undone = !platform::RenameIfFree(TrashPath(), ReplacedPath()) && undone;
    if (m_bJournal && undone) (void)platform::DeleteFile(m_strJournal);
  }

  std::string JournalText() const {
    return m_plan.m_strName + "\n" + m_strReplaced + "\n";
  }
  std::string TargetPath() const {
    return VersionPath(m_plan.m_strBackupFolder, m_plan.m_strName,
                       m_plan.m_strFormat);
  }
  std::string ReplacedPath() const {
    return VersionPath(m_plan.m_strBackupFolder, m_strReplaced,
                       m_plan.m_strFormat);
  }
  std::string TrashPath() const {
    return ostrel::TrashPath(m_plan.m_strBackupFolder, m_strReplaced,
                             m_plan.m_strFormat);
  }

  const VersionPlan& m_plan;
  const std::string m_strJournal;
  const std::string m_strReplaced;
  bool m_bJournal = false;
  bool m_bTrash = false;
  bool m_bInPlace = false;
};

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

std::string JournalPath(const std::string& backupFolder) {
  return WithTrailingSlash(backupFolder) + kJournalName;
}

std::string CommitVersion(const CProjectSettings& settings,
                          const VersionPlan& plan,
                          const std::string& operationTime) {
  CCommit commit(plan);
  commit.WriteJournal();
  commit.MoveReplacedAside();
  commit.MoveStagedIntoPlace();
  commit.Record(settings, operationTime);
  return commit.Finish();
}

bool DeleteReplacedVersion(const std::string& trash) {
  const std::size_t slash = trash.rfind('/');
  const std::string name =
      slash == std::string::npos ? trash : trash.substr(slash + 1);
  if (!name.starts_with(kTrashPrefix)) return false;
  // Held while it is deleted, so the recovery of a run beside this one
  // leaves it alone instead of deleting it a second time.
  const std::unique_ptr<platform::EntryClaim> claim =
      platform::EntryClaim::Take(trash);
  if (!claim) return false;
  return DeleteTree(trash, DeleteScope::Entry);
}

}  // namespace ostrel
