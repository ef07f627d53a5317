// What an interrupted run leaves, and how the next one tells finished from
// unfinished work: the index decides. A commit's journal names its two
// versions: with the new one recorded the commit is finished, otherwise it
// is undone. Then a hidden entry whose version the index records is that
// version (moved aside by a run before the journal was kept); anything else
// hidden of ours is a leftover.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_commit.h"
#include "engine/versions/version_entries.h"
#include "platform/backup_entry.h"
#include "platform/entry_claim.h"
#include "platform/file_system.h"
#include "platform/scratch_file.h"
#include "platform/text_file.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// A settings write that was cut short leaves ".<file>.XXXXXX" beside the
// file. One younger than this may belong to a write going on right now in
// another process (the window editing the exclusions), so it stays.
constexpr auto kStaleAfter = std::chrono::seconds(60);
constexpr std::size_t kTempSuffix = 7;  // "." and six characters
const char* const kSettingsFiles[] = {kSettingsFileName, kExclusionsFileName,
                                      "BakReport.log"};

// The version a hidden entry stands for: its name after `prefix`, without
// the format's ending; empty when the entry is not of the format's kind.
std::string VersionOf(const std::string& entry, std::size_t prefix,
                      const std::string& path, const std::string& format) {
  if (!IsVersionEntry(path, format)) return {};
  const std::string ending = VersionEnding(format);
  std::string name = entry.substr(prefix);
  if (!name.ends_with(ending)) return {};
  name.resize(name.size() - ending.size());
  return name;
}

bool IsStaleTempFile(const std::string& entry, const std::string& path) {
  for (const char* file : kSettingsFiles) {
    const std::string stem = std::string(".") + file + ".";
    if (entry.size() == stem.size() + kTempSuffix - 1 &&
        entry.starts_with(stem) &&
        platform::TypeOf(path) == platform::EntryType::File)
      return platform::AgeOf(path) >= kStaleAfter;
  }
  return false;
}

class CRecovery {
 public:
  explicit CRecovery(const std::string& backupFolder)
      : m_strFolder(WithTrailingSlash(backupFolder)) {
    const CSettingsSnapshot index = CProjectSettings(m_strFolder).Load();
    m_strFormat = index.FormatName();
    for (int slot = 1; slot <= index.VersionCount(); ++slot)
      m_recorded.insert(index.SlotName(slot));
    m_recorded.erase(std::string());
  }

  // The journal's commit, finished or undone; the journal goes once that
  // is done, so a failure here leaves it for the next run.
  void SettleJournal() {
    const std::string journal = JournalPath(m_strFolder);
    if (platform::TypeOf(journal) != platform::EntryType::File) {
      if (platform::TypeOf(journal) != platform::EntryType::None)
        (void)DeleteTree(journal, DeleteScope::Entry);
      return;
    }
    std::string text;
    if (platform::ReadTextFile(journal, text)) return;
    const std::size_t end = text.find('\n');
    const std::string added = text.substr(0, end);
    const std::string replaced =
        end == std::string::npos
            ? std::string()
            : text.substr(end + 1, text.find('\n', end + 1) - end - 1);
    bool settled = true;
    if (!added.empty() && !m_recorded.contains(added)) {
      const std::string target = VersionPath(m_strFolder, added, m_strFormat);
      if (!target.empty())
        settled = DeleteTree(target, DeleteScope::Entry) && settled;
      if (!replaced.empty()) settled = PutBack(replaced) && settled;
    }
    if (settled) (void)platform::DeleteFile(journal);
  }

  void Visit(const std::string& entry) {
    const std::string path = m_strFolder + entry;
    if (entry.starts_with(kStagingPrefix) || entry.starts_with(kTrashPrefix)) {
      const std::size_t prefix = entry.starts_with(kStagingPrefix)
                                     ? sizeof kStagingPrefix - 1
                                     : sizeof kTrashPrefix - 1;
      // A claimed one is being deleted by the run that replaced it.
      if (!MoveIntoPlace(path, VersionOf(entry, prefix, path, m_strFormat)) &&
          !platform::EntryClaim::IsHeld(path))
        (void)DeleteTree(path, DeleteScope::Entry);
      return;
    }
    // Only a run holding the lock writes the journal: a temporary file of
    // it is always a leftover.
    const bool journalTemp =
        entry.starts_with(std::string(".") + kJournalName + ".");
    // The lists of a backup cut short between naming and unlinking one.
    const bool scratch = entry.starts_with(platform::kScratchPrefix);
    if (journalTemp || scratch || IsStaleTempFile(entry, path))
      (void)DeleteTree(path, DeleteScope::Entry);
  }

 private:
  // The trash of `name` takes its name again, when that is free.
  bool PutBack(const std::string& name) {
    const std::string trash = TrashPath(m_strFolder, name, m_strFormat);
    if (trash.empty() || platform::TypeOf(trash) == platform::EntryType::None)
      return true;
    const std::string target = VersionPath(m_strFolder, name, m_strFormat);
    return platform::TypeOf(target) == platform::EntryType::None &&
           !platform::RenameIfFree(trash, target);
  }

  // A recorded version whose own name is free takes it.
  bool MoveIntoPlace(const std::string& path, const std::string& name) {
    if (name.empty() || !m_recorded.contains(name)) return false;
    const std::string target = VersionPath(m_strFolder, name, m_strFormat);
    if (target.empty() || platform::TypeOf(target) != platform::EntryType::None)
      return false;
    return !platform::RenameIfFree(path, target);
  }

  std::string m_strFolder;
  std::string m_strFormat;
  std::set<std::string> m_recorded;
};

}  // namespace

std::string TrashPath(const std::string& backupFolder,
                      const std::string& versionName,
                      const std::string& format) {
  return VersionPath(backupFolder, kTrashPrefix + versionName, format);
}

bool IsVersionEntry(const std::string& path, const std::string& format) {
  const platform::EntryType type = platform::TypeOf(path);
  if (format == kFormat7Zip || format == kFormatWinRar)
    return type == platform::EntryType::File;
  return type == platform::EntryType::Folder;
}

void RecoverInterruptedCommit(const std::string& backupFolder) {
  std::vector<platform::FolderEntry> entries;
  if (backupFolder.empty() || platform::ListFolder(backupFolder, entries))
    return;
  // Nothing hidden, nothing to judge: the index is not read for nothing.
  const auto hidden = [](const platform::FolderEntry& entry) {
    return entry.name.starts_with('.');
  };
  if (std::none_of(entries.begin(), entries.end(), hidden)) return;
  CRecovery recovery(backupFolder);
  recovery.SettleJournal();
  for (const platform::FolderEntry& entry : entries) {
    if (entry.name != kJournalName && hidden(entry)) recovery.Visit(entry.name);
  }
}

}  // namespace ostrel
