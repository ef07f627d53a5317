// Creation writes every section in the order the check expects to find
// them, because the profile functions keep first-written order: the
// sections' headers land on lines 0, 2, 6, 11 and 15 once the Backup Format
// dialog has added "BaksName" as line 5.
#include <optional>
#include <utility>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"
#include "projects/exclusions_head.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

// The four presets that a new file names; "EXE", "DLL" and "Exist" come
// with the first save of the Backup Exclusion dialog.
constexpr int kPresetsAtCreation = 4;

void CreateExclusionsFile(CProfileFile& exclusions,
                          const std::string& backupFolder) {
  exclusions.SetPath(ExclusionsFilePath(backupFolder));
  // A new file starts without filter lines: another project's filter must
  // never become this one's unseen.
  StartExclusionsFile(backupFolder, "");
  for (int i = 0; i < kPresetsAtCreation; ++i) {
    exclusions.WriteString(kExclusionsSection, kPresetKeys[i], "0");
  }
}

// Keeps an existing file's lines and overwrites only their values.
void CreateSettingsFile(CProfileFile& settings,
                        const std::string& backupFolder) {
  settings.Create(SettingsFilePath(backupFolder), /*hidden=*/true,
                  /*recreate=*/false);
  settings.WriteString(kRestoreIndexSection, kCleanupKey, "0");
  settings.WriteString(kFormatSection, kAppNameKey, kFormatFolders);
  settings.WriteString(kFormatSection, kArchiverPathKey, kNoArchiver);
  settings.WriteString(kTimeSection, "1", "Date");
  settings.WriteString(kTimeSection, "2", "Day Name");
  settings.WriteString(kTimeSection, "3", "Time");
  settings.WriteInt(kTimeSection, kUsaKey, 0);
  settings.WriteInt(kTimerSection, kInterruptionKey, 1);
  settings.WriteInt(kTimerSection, kInfinityKey, 0);
  settings.WriteInt(kTimerSection, kShutdownKey, 0);
  settings.WriteString(kNumberOfBackupsSection, kLimitKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kLastBackupKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kActualNumberKey, "0");
}

}  // namespace

void CreateSettingsFiles(CMainModel& model, const std::string& title,
                         const std::string& backupFolder) {
  // Without a folder the files would land in the working folder.
  if (backupFolder.empty()) throw CExcp(Error::BackupPathNotFound);

  // Another project's folder (a repair from outside the active project)
  // gets files of its own, so the active project's stay bound as they are.
  const bool active = backupFolder == model.m_active.Project().m_strBackupPath;
  std::optional<CProfileFile> ownSettings, ownExclusions;
  CProfileFile& settings = active ? *model.m_pSettings : ownSettings.emplace();
  CProfileFile& exclusions =
      active ? *model.m_pExclusions : ownExclusions.emplace();

  CreateExclusionsFile(exclusions, backupFolder);
  // No dialog for files that cannot exist.
  if (!platform::IsDirectory(backupFolder))
    throw CExcp(Error::BackupPathNotFound);

  CreateSettingsFile(settings, backupFolder);
  if (active) {
    model.m_strFormatName = kFormatFolders;
    model.m_strArchiverPath = kNoArchiver;
  }

  // Either dialog may be cancelled: the files then stay incomplete and the
  // next check offers to create them again.
  const ProjectDialogTarget target{title, backupFolder};
  model.m_ui.RunProjectDialog(model.m_pOwner, ProjectDialog::BackupFormat,
                              target);
  model.m_ui.RunProjectDialog(model.m_pOwner, ProjectDialog::BackupExclusion,
                              target);
}

void OpenSettingsFiles(CMainModel& model) {
  const std::string backupFolder = model.m_active.Project().m_strBackupPath;
  model.m_pExclusions->SetPath(ExclusionsFilePath(backupFolder));
  model.m_pSettings->SetPath(SettingsFilePath(backupFolder));
  model.m_strFormatName =
      model.m_pSettings->ReadString(kFormatSection, kAppNameKey);
  // Quoted once here, ready to stand in an archiver's command text.
  std::string quoted(1, '"');
  quoted.append(model.m_pSettings->ReadString(kFormatSection, kArchiverPathKey))
      .push_back('"');
  model.m_strArchiverPath = std::move(quoted);
}

void ResetVersionList(CProfileFile& settings) {
  settings.DeleteSection(kBackupIndexSection);
  settings.WriteString(kBackupIndexSection, kIndexCountKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kLastBackupKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kActualNumberKey, "0");
}

void SaveExclusions(CMainModel& model, const std::string& backupFolder,
                    const ExclusionChoices& choices) {
  std::string lines = SaveExclusionsFile(backupFolder, choices);
  if (!lines.empty()) model.m_strExclusionLines = std::move(lines);
}

}  // namespace ostrel
