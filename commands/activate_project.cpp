#include "commands/activate_project.h"

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

ActiveProject FromRow(const ProjectRow& row) {
  return ActiveProject{.m_strNumber = row.number,
                       .m_strTitle = row.title,
                       .m_strProjectPath = row.projectPath,
                       .m_strBackupPath = row.backupPath};
}

// The checks that may ask to repair the project. False: the settings files
// had to be recreated, so the project is not opened.
bool CheckAndOpen(CMainModel& model, const ActiveProject& project) {
  if (!CheckBackupFolder(model, project.m_strBackupPath, project.m_strTitle)) {
    return true;  // recreated and reconfigured just now
  }
  if (!CheckSettingsFiles(model)) return false;
  OpenSettingsFiles(model);
  return true;
}

}  // namespace

void ActivateSelectedProject(CMainModel& model) {
  const int index = model.m_list.SingleSelection();
  model.m_active.Deactivate();
  const ActiveProject project = FromRow(model.m_list.Row(index));
  if (!platform::IsDirectory(project.m_strBackupPath) &&
      !platform::IsDirectory(project.m_strProjectPath)) {
    throw CExcp(Error::DeadProject);
  }
  model.m_active.SetProject(project);
  try {
    if (!CheckAndOpen(model, project)) model.m_active.Deactivate();
  } catch (...) {
    model.m_active.Deactivate();
    throw;
  }
}

}  // namespace ostrel
