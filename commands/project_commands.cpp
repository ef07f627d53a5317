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

void RegisterAndActivate(CMainModel& model, const ProjectFields& confirmed,
                         const std::optional<std::string>& mainBackupFolder) {
  const std::string& title = confirmed.title;
  const std::string& project = confirmed.projectPath;
  const std::string& backup = confirmed.backupPath;
  const std::string projectSlash = project + "/";
  const std::string backupSlash = backup + "/";

  model.m_active.Deactivate();
  const int row = model.m_list.InsertProjectRow(
      title, std::string(LastComponent(project)), projectSlash, backupSlash);
  const std::string number = model.m_list.Row(row).number;
  AddProject(*model.m_pRegistry, model.m_list, title, project, backup,
             mainBackupFolder);
  model.m_active.SetProject({number, title, projectSlash, backupSlash});
}

}  // namespace

void NewProject(CMainModel& model, const ProjectFields& confirmed) {
  // The folder the new backup folder was made in is offered next time.
  const std::string mainBackupFolder(UpToLastSlash(confirmed.backupPath));
  RegisterAndActivate(model, confirmed, mainBackupFolder);
  try {
    CreateSettingsFiles(model, confirmed.title, confirmed.backupPath + "/");
  } catch (CExcp& e) {
    // The backup folder could not be made (its parent went away after the
    // dialog): the project stays listed, like one whose check failed.
    model.m_active.Deactivate();
    ShowError(model.m_ui, model.m_pOwner, e, "");
  }
}

void AddExistingProject(CMainModel& model, const ProjectFields& confirmed) {
  RegisterAndActivate(model, confirmed, std::nullopt);
  try {
    // Without opening them, the model would still point at the previously
    // active project's files, and the next backup would write into those.
    if (CheckSettingsFiles(model)) OpenSettingsFiles(model);
  } catch (CExcp& e) {
    model.m_active.Deactivate();
    ShowError(model.m_ui, model.m_pOwner, e, "");
  }
}

}  // namespace ostrel
