/*
 * Opens each selected row's project or backup folder with the shell's Explore verb, in
 * SelectedRows order, after checking that the list has a selection mark. A missing project folder
 * throws and ends the loop; a missing backup folder goes through CheckBackupFolder first.
 */
#include "commands/explore_commands.h"

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// Both commands call this before reading any row.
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

void ExploreSelectedBackups(const CommandContext& context,
                            const CProjectList& list, CProfileFile& registry,
                            CActiveProjectState& active) {
  RequireSelectionMark(list);
  for (int index : list.SelectedRows()) {
    const ProjectRow row = list.Row(index);
    // CheckBackupFolder runs only for a missing folder; when it returns without throwing, the
    // folder is opened next.
    if (!platform::IsDirectory(row.backupPath)) {
      CheckBackupFolder(context, registry, active, row.backupPath, row.title);
    }
    context.ui.OpenWithShell(row.backupPath, ShellVerb::Explore);
  }
}

}  // namespace ostrel
