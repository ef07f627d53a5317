// Every key is named here and nowhere else. The writes of one call share one
// CProfileFile::Edit, and their order inside it is the order the keys are
// first written in, which is what keeps the file's line layout.
#include "projects/project_settings.h"

#include <algorithm>

#include "projects/settings_keys.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

// A link planted at a settings file's place is never written through: the
// write fails and the backup with it, before anything is lost.
constexpr platform::LinkRule kNoLinks = platform::LinkRule::Refuse;

constexpr char kRestoreIndexSection[] = "Restore Index";
constexpr char kCleanupKey[] = "Cleanup";
constexpr char kFormatSection[] = "Format";
constexpr char kAppNameKey[] = "AppName";
constexpr char kArchiverPathKey[] = "Path";
constexpr char kBackupNameKey[] = "BaksName";
constexpr char kTimeSection[] = "Time";  // and "1" to "3", the parts
constexpr char kUsaKey[] = "USA";
constexpr char kTimerSection[] = "Timer";
constexpr char kInterruptionKey[] = "Interruption";
constexpr char kInfinityKey[] = "Infinity";
constexpr char kShutdownKey[] = "Shutdown";
constexpr char kNumberOfBackupsSection[] = "Number Of Backups";
constexpr char kLimitKey[] = "Number";
constexpr char kLastBackupKey[] = "Last Bak";
constexpr char kActualNumberKey[] = "ActualNum";
// Whether unchanged files are linked to the newest version; absent in the
// files of projects made before there was the choice, which read as off.
constexpr char kLinkUnchangedKey[] = "Link Unchanged";
constexpr char kBackupIndexSection[] = "Backup Index";  // and the slots
constexpr char kIndexCountKey[] = "Number";
constexpr char kVersionTimeKey[] = "Time";  // in the version's own section

// The values of a new project, in the order they are first written.
void WriteNewProjectValues(CProfileEdit& edit) {
  edit.WriteString(kRestoreIndexSection, kCleanupKey, "0");
  edit.WriteString(kFormatSection, kAppNameKey, kFormatFolders);
  edit.WriteString(kFormatSection, kArchiverPathKey, kNoArchiver);
  edit.WriteString(kTimeSection, "1", "Date");
  edit.WriteString(kTimeSection, "2", "Day Name");
  edit.WriteString(kTimeSection, "3", "Time");
  edit.WriteInt(kTimeSection, kUsaKey, 0);
  edit.WriteInt(kTimerSection, kInterruptionKey, 1);
  edit.WriteInt(kTimerSection, kInfinityKey, 0);
  edit.WriteInt(kTimerSection, kShutdownKey, 0);
  edit.WriteString(kNumberOfBackupsSection, kLimitKey, "0");
  edit.WriteString(kNumberOfBackupsSection, kLastBackupKey, "0");
  edit.WriteString(kNumberOfBackupsSection, kActualNumberKey, "0");
  edit.WriteInt(kNumberOfBackupsSection, kLinkUnchangedKey, 1);
}

void EmptyVersionList(CProfileEdit& edit) {
  edit.DeleteSection(kBackupIndexSection);
  edit.WriteString(kBackupIndexSection, kIndexCountKey, "0");
  edit.WriteString(kNumberOfBackupsSection, kLastBackupKey, "0");
  edit.WriteString(kNumberOfBackupsSection, kActualNumberKey, "0");
}

}  // namespace

bool CSettingsSnapshot::Cleanup() const {
  return m_values.ReadInt(kRestoreIndexSection, kCleanupKey) != 0;
}

std::string CSettingsSnapshot::FormatName() const {
  return m_values.ReadString(kFormatSection, kAppNameKey);
}

std::string CSettingsSnapshot::ArchiverPath() const {
  return m_values.ReadString(kFormatSection, kArchiverPathKey);
}

std::string CSettingsSnapshot::BackupName() const {
  return m_values.ReadString(kFormatSection, kBackupNameKey);
}

TimeParts CSettingsSnapshot::Time() const {
  TimeParts time;
  for (int part = 1; part <= 3; ++part)
    time.parts[part - 1] = m_values.ReadIndexed(kTimeSection, part);
  time.usa = m_values.ReadInt(kTimeSection, kUsaKey) != 0;
  return time;
}

TimerOptions CSettingsSnapshot::Timer() const {
  TimerOptions timer;
  timer.noInterruption = m_values.ReadInt(kTimerSection, kInterruptionKey) != 0;
  timer.infinity = m_values.ReadInt(kTimerSection, kInfinityKey) != 0;
  timer.shutdown = m_values.ReadInt(kTimerSection, kShutdownKey) != 0;
  return timer;
}

int CSettingsSnapshot::Counter(const char* section, const char* key) const {
  return std::max(0, m_values.ReadInt(section, key));
}

int CSettingsSnapshot::VersionLimit() const {
  return Counter(kNumberOfBackupsSection, kLimitKey);
}

bool CSettingsSnapshot::LinkUnchanged() const {
  return m_values.ReadInt(kNumberOfBackupsSection, kLinkUnchangedKey) != 0;
}

int CSettingsSnapshot::LastSlot() const {
  return Counter(kNumberOfBackupsSection, kLastBackupKey);
}

int CSettingsSnapshot::LastNumber() const {
  return Counter(kNumberOfBackupsSection, kActualNumberKey);
}

int CSettingsSnapshot::VersionCount() const {
  return Counter(kBackupIndexSection, kIndexCountKey);
}

std::string CSettingsSnapshot::SlotName(int slot) const {
  return m_values.ReadIndexed(kBackupIndexSection, slot);
}

std::string CSettingsSnapshot::VersionTime(const std::string& name) const {
  return m_values.ReadString(name, kVersionTimeKey);
}

CProjectSettings::CProjectSettings(const std::string& backupFolder)
    : m_strPath(backupFolder.empty() ? std::string()
                                     : SettingsFilePath(backupFolder)) {}

CSettingsSnapshot CProjectSettings::Load() const {
  return CSettingsSnapshot(CProfileFile(m_strPath).Snapshot());
}

bool CProjectSettings::Edit(
    const std::function<void(CProfileEdit&)>& change) const {
  if (m_strPath.empty()) return false;
  return CProfileFile(m_strPath, kNoLinks).Edit(change);
}

bool CProjectSettings::WriteCreationValues() const {
  if (m_strPath.empty()) return false;
  // Made first when missing; an existing file's lines are kept.
  CProfileFile file(m_strPath, kNoLinks);
  file.Create(m_strPath, /*hidden=*/true, /*recreate=*/false);
  return file.Edit(WriteNewProjectValues);
}

bool CProjectSettings::WriteNameAndTime(const std::string& backupName,
                                        const TimeParts& time) const {
  return Edit([&](CProfileEdit& edit) {
    edit.WriteString(kFormatSection, kBackupNameKey, backupName);
    for (int part = 1; part <= 3; ++part)
      edit.WriteIndexed(kTimeSection, part, time.parts[part - 1]);
    edit.WriteInt(kTimeSection, kUsaKey, time.usa ? 1 : 0);
  });
}

bool CProjectSettings::WriteCleanup(bool cleanup) const {
  return Edit([cleanup](CProfileEdit& edit) {
    edit.WriteString(kRestoreIndexSection, kCleanupKey, cleanup ? "1" : "0");
  });
}

bool CProjectSettings::WriteTimer(const TimerOptions& timer) const {
  return Edit([&timer](CProfileEdit& edit) {
    edit.WriteInt(kTimerSection, kInterruptionKey,
                  timer.noInterruption ? 1 : 0);
    edit.WriteInt(kTimerSection, kInfinityKey, timer.infinity ? 1 : 0);
    edit.WriteInt(kTimerSection, kShutdownKey, timer.shutdown ? 1 : 0);
  });
}

bool CProjectSettings::WriteVersionOptions(const std::string& typedLimit,
                                           bool linkUnchanged) const {
  return Edit([&](CProfileEdit& edit) {
    edit.WriteString(kNumberOfBackupsSection, kLimitKey,
                     typedLimit.empty() ? "0" : typedLimit);
    edit.WriteInt(kNumberOfBackupsSection, kLinkUnchangedKey,
                  linkUnchanged ? 1 : 0);
  });
}

bool CProjectSettings::AlignCounters() const {
  // Read under the same lock as the write, so a backup recording meanwhile
  // cannot be undone by stale counts.
  return Edit([](CProfileEdit& edit) {
    edit.WriteInt(kNumberOfBackupsSection, kLastBackupKey,
                  edit.ReadInt(kBackupIndexSection, kIndexCountKey));
    edit.WriteInt(kNumberOfBackupsSection, kActualNumberKey,
                  edit.ReadInt(kNumberOfBackupsSection, kActualNumberKey));
  });
}

bool CProjectSettings::WriteVersionRecord(const VersionRecord& record) const {
  return Edit([&record](CProfileEdit& edit) {
    edit.WriteInt(kNumberOfBackupsSection, kActualNumberKey, record.number);
    edit.WriteInt(kNumberOfBackupsSection, kLastBackupKey, record.slot);
    if (!record.limited) edit.DeleteKey(kNumberOfBackupsSection, kLimitKey);
    edit.WriteInt(kBackupIndexSection, kIndexCountKey, record.count);
    edit.WriteIndexed(kBackupIndexSection, record.slot, record.name);
    edit.WriteString(record.name, kVersionTimeKey, record.time);
    if (!record.retired.empty() && record.retired != record.name)
      edit.DeleteSection(record.retired);
  });
}

bool CProjectSettings::ResetVersionList() const {
  return Edit(EmptyVersionList);
}

bool CProjectSettings::ResetVersionListAndLimit() const {
  return Edit([](CProfileEdit& edit) {
    EmptyVersionList(edit);
    edit.WriteString(kNumberOfBackupsSection, kLimitKey, "0");
  });
}

bool CProjectSettings::WriteFormatWithEmptyIndex(
    const std::string& format, const std::string& archiverPath,
    bool hadVersions) const {
  return Edit([&](CProfileEdit& edit) {
    if (hadVersions) EmptyVersionList(edit);
    edit.WriteString(kFormatSection, kAppNameKey, format);
    edit.WriteString(kFormatSection, kArchiverPathKey, archiverPath);
    // Emptied again in every case: an index left with a count of 0 but
    // stale slots or counters would otherwise survive the change.
    EmptyVersionList(edit);
  });
}

}  // namespace ostrel
