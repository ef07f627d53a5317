// Creation writes every section in the order the check expects to find
// them (see projects/project_settings.h); the active project's files are
// the ones in its backup folder, so creating them for that folder is
// creating the active project's.
#include <string>
#include <utility>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"
#include "projects/exclusions_head.h"
#include "projects/settings_keys.h"

namespace ostrel {

void CreateSettingsFiles(const CommandContext& context,
                         CActiveProjectState& active, const std::string& title,
                         const std::string& backupFolder) {
  // Without a folder the files would land in the working folder.
  if (backupFolder.empty()) throw CExcp(Error::BackupPathNotFound);

  // A new file starts without filter lines: another project's filter must
  // never become this one's unseen.
  StartExclusionsFile(backupFolder, "");
  // No dialog for files that cannot exist.
  if (!platform::IsDirectory(backupFolder))
    throw CExcp(Error::BackupPathNotFound);
  // Nor for files that did not take their first values: the dialogs would
  // seem to configure a project whose settings are not there.
  if (!CExclusionSettings(backupFolder).WriteCreationValues() ||
      !CProjectSettings(backupFolder).WriteCreationValues())
    throw CExcp(Error::SettingsNotWritten);

  // A repair from outside the active project leaves the active one's
  // format as it is.
  active.SetFormat(backupFolder, kFormatFolders, kNoArchiver);

  // Either dialog may be cancelled: the files then stay incomplete and the
  // next check offers to create them again.
  const ProjectDialogTarget target{title, backupFolder};
  context.ui.RunProjectDialog(context.owner, ProjectDialog::BackupFormat,
                              target);
  context.ui.RunProjectDialog(context.owner, ProjectDialog::BackupExclusion,
                              target);
}

void OpenSettingsFiles(CActiveProjectState& active) {
  const std::string backupFolder = active.Project().m_strBackupPath;
  const CSettingsSnapshot settings = CProjectSettings(backupFolder).Load();
  // Quoted once here, ready to stand in an archiver's command text.
  active.SetFormat(backupFolder, settings.FormatName(),
                   '"' + settings.ArchiverPath() + '"');
}

bool SaveExclusions(std::string& exclusionLines,
                    const std::string& backupFolder,
                    const ExclusionChoices& choices) {
  SavedExclusions saved = SaveExclusionsFile(backupFolder, choices);
  // Lines of a save that did not land are no project's filter.
  if (saved.written && !saved.headLines.empty())
    exclusionLines = std::move(saved.headLines);
  return saved.written;
}

}  // namespace ostrel
