// Both commands register the project the same way; they differ in what
// happens to the settings files afterwards. The project becomes active
// before its settings files are created or checked, because both work on
// the active project's files.
#include "commands/project_commands.h"

#include <optional>
#include <string>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/path_text.h"
#include "core/show_error.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

// Throws CExcp 50, with the list as it was, when the registry did not take
// the project: a listed project that the next start would not know is a
// project lost.
void RegisterAndActivate(CProjectList& list, CProfileFile& registry,
                         CActiveProjectState& active,
                         const ProjectFields& confirmed,
                         const std::optional<std::string>& mainBackupFolder) {
  const std::string& title = confirmed.title;
  const std::string& project = confirmed.projectPath;
  const std::string& backup = confirmed.backupPath;
  const std::string projectSlash = project + "/";
  const std::string backupSlash = backup + "/";

  active.Deactivate();
  const int nextNumber = list.NextNumber();
  const int row = list.InsertProjectRow(
      title, std::string(LastComponent(project)), projectSlash, backupSlash);
  const std::string number = list.Row(row).number;
  if (!AddProject(registry, list, title, project, backup, mainBackupFolder)) {
    list.RemoveRow(row);
    list.SetNextNumber(nextNumber);
    throw CExcp(Error::SettingsNotWritten);
  }
  active.SetProject({number, title, projectSlash, backupSlash});
}

}  // namespace

void NewProject(const CommandContext& context, CProjectList& list,
                CProfileFile& registry, CActiveProjectState& active,
                const ProjectFields& confirmed) {
  // The folder the new backup folder was made in is offered next time.
  const std::string mainBackupFolder(UpToLastSlash(confirmed.backupPath));
  try {
    RegisterAndActivate(list, registry, active, confirmed, mainBackupFolder);
    CreateSettingsFiles(context, active, confirmed.title,
                        confirmed.backupPath + "/");
  } catch (CExcp& e) {
    // The backup folder could not be made (its parent went away after the
    // dialog): the project stays listed, like one whose check failed.
    active.Deactivate();
    ShowError(context.ui, context.owner, e, "");
  }
}

void AddExistingProject(const CommandContext& context, CProjectList& list,
                        CProfileFile& registry, CActiveProjectState& active,
                        const ProjectFields& confirmed) {
  try {
    RegisterAndActivate(list, registry, active, confirmed, std::nullopt);
    // Opening them reads the format and archiver that the backup and the
    // restore of the active project use.
    if (CheckSettingsFiles(context, active)) OpenSettingsFiles(active);
  } catch (CExcp& e) {
    active.Deactivate();
    ShowError(context.ui, context.owner, e, "");
  }
}

}  // namespace ostrel
