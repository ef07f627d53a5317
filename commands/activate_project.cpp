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
bool CheckAndOpen(const CommandContext& context, CProfileFile& registry,
                  CActiveProjectState& active, const ActiveProject& project) {
  if (!CheckBackupFolder(context, registry, active, project.m_strBackupPath,
                         project.m_strTitle)) {
    return true;  // recreated and reconfigured just now
  }
  if (!CheckSettingsFiles(context, active)) return false;
  OpenSettingsFiles(active);
  return true;
}

}  // namespace

void ActivateSelectedProject(const CommandContext& context,
                             const CProjectList& list, CProfileFile& registry,
                             CActiveProjectState& active) {
  const int index = list.SingleSelection();
  active.Deactivate();
  const ActiveProject project = FromRow(list.Row(index));
  if (!platform::IsDirectory(project.m_strBackupPath) &&
      !platform::IsDirectory(project.m_strProjectPath)) {
    throw CExcp(Error::DeadProject);
  }
  active.SetProject(project);
  try {
    if (!CheckAndOpen(context, registry, active, project)) active.Deactivate();
  } catch (...) {
    active.Deactivate();
    throw;
  }
}

}  // namespace ostrel
