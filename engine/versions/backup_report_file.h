// The backup report file of a project, and opening it for the person: the
// window's View Report command and the driver's answer to "view backup
// report?" do the same.
#pragma once

#include <string>

#include "core/ui.h"

namespace ostrel {

// backupFolder + "BakReport.log"; empty when there is no backup folder, so
// no file of that name in the working folder is ever taken for it.
std::string ReportFilePath(const std::string& backupFolder);

// Opens the report with the shell, or says "No report is found!" when there
// is no such file.
void OpenReportFile(const std::string& path, Ui& ui, WindowRef owner);

}  // namespace ostrel
