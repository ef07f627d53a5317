/*
 * Opens the Backup Format dialog once the checks pass, then forgets the Restore button's version
 * if the dialog was confirmed.
 */
#include "commands/change_format.h"

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/show_error.h"

namespace ostrel {

void ChangeFormat(const CommandContext& context, CProfileFile& registry,
                  CActiveProjectState& active) {
  const ActiveProject project = active.Project();
  try {
    if (!CheckBackupFolder(context, registry, active, project.m_strBackupPath,
                           project.m_strTitle) ||
        !CheckSettingsFiles(context, active))
      return;
  } catch (CExcp& e) {
    ShowError(context.ui, context.owner, e, "");
    return;
  }
  if (!context.ui.RunProjectDialog(
          context.owner, ProjectDialog::BackupFormat,
          {project.m_strTitle, project.m_strBackupPath}))
    return;
  // The mode goes first, because setting the text tells the observer, which should then read
  // NoVersion.
  active.m_restoreMode = RestoreMode::NoVersion;
  active.SetRestoreButtonText("Restore");
}

}  // namespace ostrel
