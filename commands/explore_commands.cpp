#include "commands/explore_commands.h"

#include "core/excp.h"
#include "platform/file_system.h"
#include "commands/settings_commands.h"

namespace ostrel {
namespace {

void RequireSelectionMark(const CMainModel& model) {
  if (!model.m_list.HasSelectionMark()) throw CExcp(5);
}

}  // namespace

void ExploreSelectedProjects(CMainModel& model) {
  RequireSelectionMark(model);
  for (int index : model.m_list.SelectedRows()) {
    const ProjectRow row = model.m_list.Row(index);
    if (!platform::IsDirectory(row.projectPath)) throw CExcp(7);
    model.m_ui.OpenWithShell(row.projectPath, ShellVerb::Explore);
  }
}

void ExploreSelectedBackups(CMainModel& model) {
  RequireSelectionMark(model);
  for (int index : model.m_list.SelectedRows()) {
    const ProjectRow row = model.m_list.Row(index);
    if (!platform::IsDirectory(row.backupPath)) {
      CheckBackupFolder(model, row.backupPath, row.title);
    }
    model.m_ui.OpenWithShell(row.backupPath, ShellVerb::Explore);
  }
}

}  // namespace ostrel
