// The version index: which slot a new version takes and what it replaces.
// The replaced version is only named while the copy runs; the commit moves
// it aside once the new one is complete.
#include <climits>
#include <string>
#include <system_error>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_commit.h"
#include "engine/versions/version_entries.h"
#include "engine/versions/versions.h"
#include "platform/backup_entry.h"
#include "platform/file_system.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// One more than a counter read from the file; a counter already at the top
// cannot number another version.
int NextCount(int value) {
  if (value == INT_MAX) throw CExcp(Error::CreatingBackupDirectory);
  return value + 1;
}

bool IndexIsFull(int limit, int slots) { return limit != 0 && slots >= limit; }

// The slot the new version takes. Until the index is full it grows at its
// end: "Last Bak" then equals the count in every file a backup or the
// exclusion dialog wrote, and one edited by hand must not overwrite a
// version in the index nor write past the limit. Once full, the slot after
// the last one written is replaced, from 1 again past the limit.
int ChooseSlot(int limit, int last, int slots) {
  if (!IndexIsFull(limit, slots)) return NextCount(slots);
  if (last >= limit) return 1;  // wrap round
  return last + 1;
}

// The version the last backup wrote, when unchanged files are to be linked
// from it: only a real folder of that name will do.
std::string EarlierToLink(const CSettingsSnapshot& settings,
                          const std::string& backupFolder) {
  if (!settings.LinkUnchanged() || settings.FormatName() != kFormatFolders)
    return {};
  const std::string path = VersionPath(
      backupFolder, settings.SlotName(settings.LastSlot()), kFormatFolders);
  if (path.empty() || !IsVersionEntry(path, kFormatFolders)) return {};
  return path;
}

// A name that a hand-edited index lists in two slots keeps its section
// while one of them still names it.
bool NamedInOtherSlot(const CSettingsSnapshot& settings,
                      const std::string& name, int slot) {
  for (int other = 1; other <= settings.VersionCount(); ++other)
    if (other != slot && settings.SlotName(other) == name) return true;
  return false;
}

}  // namespace

std::string VersionPath(const std::string& backupFolder,
                        const std::string& name, const std::string& format) {
  if (!IsSingleComponent(name)) return {};
  return WithTrailingSlash(backupFolder) + name + VersionEnding(format);
}

std::string VersionEnding(const std::string& format) {
  if (format == kFormat7Zip) return ".7z";
  if (format == kFormatWinRar) return ".rar";
  return {};
}

bool RemoveVersion(const std::string& backupFolder, const std::string& name,
                   const std::string& format) {
  const std::string path = VersionPath(backupFolder, name, format);
  if (path.empty()) return false;
  if (format == kFormat7Zip || format == kFormatWinRar) {
    const std::error_code error = platform::DeleteFile(path);
    return !error || error == std::errc::no_such_file_or_directory;
  }
  // Only a folder is a version here: a file of that name is someone else's.
  if (!platform::IsDirectory(path)) return true;
  return DeleteTree(path);
}

VersionPlan PlanVersion(const CSettingsSnapshot& settings,
                        const std::string& backupFolder, std::time_t when) {
  VersionPlan plan;
  plan.m_nLimit = settings.VersionLimit();
  plan.m_nSlots = settings.VersionCount();
  plan.m_nNumber = NextCount(settings.LastNumber());
  plan.m_nSlot = ChooseSlot(plan.m_nLimit, settings.LastSlot(), plan.m_nSlots);
  plan.m_strFormat = settings.FormatName();
  if (IndexIsFull(plan.m_nLimit, plan.m_nSlots))
    plan.m_strReplaced = settings.SlotName(plan.m_nSlot);
  if (!plan.m_strReplaced.empty() &&
      !NamedInOtherSlot(settings, plan.m_strReplaced, plan.m_nSlot))
    plan.m_strRetired = plan.m_strReplaced;

  plan.m_strName = VersionName(settings.BackupName(), plan.m_nNumber, when);
  // A base name holding "/" would make nested folders that no slot could
  // name or remove.
  if (!IsSingleComponent(plan.m_strName))
    throw CExcp(Error::CreatingBackupDirectory);
  plan.m_strBackupFolder = WithTrailingSlash(backupFolder);
  plan.m_strEarlier = EarlierToLink(settings, plan.m_strBackupFolder);
  // An old version of that name (the same minute after a reset of the
  // counter) is never merged into or replaced; neither is anything else
  // there, nor the plain folder of that name an archive version once was.
  const std::string target =
      VersionPath(plan.m_strBackupFolder, plan.m_strName, plan.m_strFormat);
  if (platform::TypeOf(target) != platform::EntryType::None ||
      platform::TypeOf(plan.m_strBackupFolder + plan.m_strName) !=
          platform::EntryType::None)
    throw CExcp(Error::CreatingBackupDirectory);
  plan.m_strFolder = StagingFolderPath(plan.m_strBackupFolder, plan.m_strName);
  if (platform::CreatePrivateFolder(plan.m_strFolder))
    throw CExcp(Error::CreatingBackupDirectory);
  return plan;
}

}  // namespace ostrel
