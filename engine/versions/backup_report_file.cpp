/*
 * Builds the report path inside a backup folder and opens that file with the shell, warning the
 * person when it does not exist.
 */
#include "engine/versions/backup_report_file.h"

#include "platform/file_system.h"
#include "projects/settings_paths.h"

namespace ostrel {

std::string ReportFilePath(const std::string& backupFolder) {
  if (backupFolder.empty()) return {};
  return FileInFolder(backupFolder, "BakReport.log");
}

void OpenReportFile(const std::string& path, Ui& ui, WindowRef owner) {
  // An empty path never reaches the shell.
  if (!path.empty() && platform::PathExists(path)) {
    ui.OpenWithShell(path, ShellVerb::Open);
    return;
  }
  ui.Inform(owner, "No report is found!", "Report...", MessageIcon::Warning);
}

}  // namespace ostrel
