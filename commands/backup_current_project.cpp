// The window's variant checks interactively: a missing backup folder or
// settings files that do not match may be repaired on the spot, and the
// backup then goes on with the repaired files.
#include "commands/backup_current_project.h"

#include <string>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "engine/versions/backup_operation.h"
#include "engine/versions/backup_report_file.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

constexpr char kReportCaption[] = "Report...";

void CheckActiveProject(const CommandContext& context, CProfileFile& registry,
                        CActiveProjectState& state,
                        const ActiveProject& active) {
  if (!active.IsActive() || !platform::IsDirectory(active.m_strProjectPath))
    throw CExcp(Error::ProjectPathNotFound);
  // Without a backup folder the files would be looked for in the working
  // folder.
  if (active.m_strBackupPath.empty() ||
      !platform::IsRegularFile(ExclusionsFilePath(active.m_strBackupPath)) ||
      !platform::IsRegularFile(SettingsFilePath(active.m_strBackupPath))) {
    throw CExcp(Error::SettingsFilesNotFound);
  }
  // A re-created folder comes with new files that need no further check.
  if (CheckBackupFolder(context, registry, state, active.m_strBackupPath,
                        active.m_strTitle)) {
    (void)CheckSettingsFiles(context, state);
  }
}

}  // namespace

void BackupCurrentProject(const CommandContext& context, CProfileFile& registry,
                          CActiveProjectState& state) {
  try {
    CheckActiveProject(context, registry, state, state.Project());
    // Read again: a repair during the check stored the new files' format.
    const ActiveProject active = state.Project();

    BackupRequest request;
    request.title = active.m_strTitle;
    request.projectFolder = active.m_strProjectPath;
    request.backupFolder = active.m_strBackupPath;
    request.format = active.m_strFormatName;
    request.archiver = active.m_strArchiverPath;
    request.progress.detail = "";
    request.progress.stopButton = "Stop";
    request.owner = context.owner;
    request.viewReport = [&context, &state] { ViewReport(context, state); };
    RunBackupSteps(request, context.ui, context.progress);
  } catch (CExcp& e) {
    context.progress.CloseProgress();
    ShowError(context.ui, context.owner, e, "");
  }
}

void ViewReport(const CommandContext& context,
                const CActiveProjectState& state) {
  const ActiveProject active = state.Project();
  if (state.Exclusions().Load().ReportType() == 0) {
    if (context.ui.AskYesNo(context.owner,
                            "Report is not enabled for this project.\n"
                            "Do you want to Enable it now?",
                            kReportCaption, MessageIcon::Question)) {
      context.ui.RunProjectDialog(context.owner, ProjectDialog::BackupExclusion,
                                  {active.m_strTitle, active.m_strBackupPath});
    }
    return;
  }
  OpenReportFile(ReportFilePath(active.m_strBackupPath), context.ui,
                 context.owner);
}

}  // namespace ostrel
