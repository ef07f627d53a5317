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
#include "platform/file_system.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

constexpr char kReportCaption[] = "Report...";

bool IsFile(const std::string& path) {
  return platform::PathExists(path) && !platform::IsDirectory(path);
}

void CheckActiveProject(CMainModel& model, const ActiveProject& active) {
  if (!active.IsActive() || !platform::IsDirectory(active.m_strProjectPath))
    throw CExcp(Error::ProjectPathNotFound);
  // Without a backup folder the files would be looked for in the working
  // folder.
  if (active.m_strBackupPath.empty() ||
      !IsFile(ExclusionsFilePath(active.m_strBackupPath)) ||
      !IsFile(SettingsFilePath(active.m_strBackupPath))) {
    throw CExcp(Error::SettingsFilesNotFound);
  }
  // A re-created folder comes with new files that need no further check.
  if (CheckBackupFolder(model, active.m_strBackupPath, active.m_strTitle))
    (void)CheckSettingsFiles(model);
}

}  // namespace

void BackupCurrentProject(CMainModel& model) {
  try {
    CheckActiveProject(model, model.m_active.Project());
    // Read again: a repair during the check stored the new files' format.
    const ActiveProject active = model.m_active.Project();

    BackupRequest request;
    request.title = active.m_strTitle;
    request.projectFolder = active.m_strProjectPath;
    request.backupFolder = active.m_strBackupPath;
    request.format = active.m_strFormatName;
    request.archiver = active.m_strArchiverPath;
    request.progress.detail = "";
    request.progress.stopButton = "Stop";
    request.owner = model.m_pOwner;
    request.viewReport = [&model] { ViewReport(model); };
    RunBackupSteps(request, model.m_ui, model.m_progress);
  } catch (CExcp& e) {
    model.m_progress.CloseProgress();
    ShowError(model.m_ui, model.m_pOwner, e, "");
  }
}

void ViewReport(CMainModel& model) {
  const ActiveProject active = model.m_active.Project();
  if (model.m_active.Exclusions().Load().ReportType() == 0) {
    if (model.m_ui.AskYesNo(model.m_pOwner,
                            "Report is not enabled for this project.\n"
                            "Do you want to Enable it now?",
                            kReportCaption, MessageIcon::Question)) {
      model.m_ui.RunProjectDialog(model.m_pOwner,
                                  ProjectDialog::BackupExclusion,
                                  {active.m_strTitle, active.m_strBackupPath});
    }
    return;
  }
  OpenReportFile(ReportFilePath(active.m_strBackupPath), model.m_ui,
                 model.m_pOwner);
}

}  // namespace ostrel
