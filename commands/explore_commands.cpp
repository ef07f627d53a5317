#include "commands/explore_commands.h"

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

void RequireSelectionMark(const CProjectList& list) {
  if (!list.HasSelectionMark()) throw CExcp(Error::NoProjectSelected);
}

}  // namespace

void ExploreSelectedProjects(const CommandContext& context,
                             const CProjectList& list) {
  RequireSelectionMark(list);
  for (int index : list.SelectedRows()) {
    const ProjectRow row = list.Row(index);
    if (!platform::IsDirectory(row.projectPath))
      throw CExcp(Error::ProjectPathNotFound);
    context.ui.OpenWithShell(row.projectPath, ShellVerb::Explore);
  }
}

void ExploreSelectedBackups(CMainModel& model) {
  RequireSelectionMark(model.m_list);
  for (int index : model.m_list.SelectedRows()) {
    const ProjectRow row = model.m_list.Row(index);
    if (!platform::IsDirectory(row.backupPath)) {
      CheckBackupFolder(model, row.backupPath, row.title);
    }
    model.m_ui.OpenWithShell(row.backupPath, ShellVerb::Explore);
  }
}

}  // namespace ostrel
