// The steps run in the order a person can follow in the report: check the
// archiver, plan, copy, tidy, report, pack, record, tell. Nothing in the
// version index changes before the new version is complete, so any way out
// before recording leaves the earlier versions as they were.
#include "engine/versions/backup_operation.h"

#include <string>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/copy/report.h"
#include "engine/copy/xcopy.h"
#include "engine/versions/backup_report_file.h"
#include "engine/versions/make_archive.h"
#include "engine/versions/versions.h"
#include "platform/clock.h"
#include "projects/exclusion_settings.h"
#include "projects/project_settings.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

constexpr char kBackupCaption[] = "Backup...";
constexpr char kViewReportQuestion[] = "\nDo you want to view backup report?";

// What the exclusions file asks of this run, read once.
struct RunOptions {
  int reportType = 0;
  bool viewResult = false;
  int walkFlags = FS_RECURSE;
};

RunOptions ReadOptions(const CExclusionSettings& exclusions) {
  const CExclusionsSnapshot values = exclusions.Load();
  RunOptions options;
  options.reportType = values.ReportType();
  options.viewResult = values.ViewResult();
  if (values.IncludeMode()) {
    options.walkFlags = FS_INCLUDE;
    if (!values.OnRoot()) options.walkFlags |= FS_RECURSE;
  }
  return options;
}

// A format no archiver handles, or an archiver that is not there, would
// otherwise show only after the whole project was copied.
void CheckArchiver(const BackupRequest& request) {
  if (request.format == kFormatFolders) return;
  if (!IsArchiveFormat(request.format) || !ArchiverAvailable(request.archiver))
    throw CExcp(Error::CompressingFiles);
}

// Copies the project into the planned folder. A copy that did nothing
// leaves no empty version behind; a stopped one was already deleted.
void CopyProject(CXCopy& engine, const BackupRequest& request,
                 const VersionPlan& plan, Progress& progress, int flags) {
  const int result =
      RunCopy(engine, request.projectFolder, plan.m_strFolder, progress, flags);
  if (result == kCopyStopped) throw CExcp(Error::StoppedByUser);
  if (result == kCopyNotDone) {
    DeleteTree(plan.m_strFolder, DeleteScope::Folder);
    throw CExcp(Error::CopyingFilesBackupTerminated);
  }
}

void WriteReportOf(const WalkResult& result, const std::string& path,
                   int reportType) {
  // A report that cannot be written does not undo a good backup; the
  // person is told there is none when asking for it.
  CReportWriter report;
  if (reportType == 1) (void)report.Write(result, path, false);
  if (reportType == 2) (void)report.Write(result, path, true);
}

void TellFinished(const BackupRequest& request, const RunOptions& options,
                  const std::string& reportPath, Ui& ui) {
  if (!options.viewResult) return;
  const std::string text =
      (request.driver ? "Backup is finshed for " : "Backup is finished for ") +
      request.title + ".";
  if (options.reportType == 0) {
    ui.Inform(request.owner, text, kBackupCaption, MessageIcon::Information);
    return;
  }
  if (!ui.AskYesNo(request.owner, text + kViewReportQuestion, kBackupCaption,
                   MessageIcon::Question)) {
    return;
  }
  // The driver has no window to ask for the report: it opens the file.
  if (request.driver)
    OpenReportFile(reportPath, ui, request.owner);
  else if (request.viewReport)
    request.viewReport();
}

// Everything from the plan to the record; the progress may still show when
// this throws.
void RunSteps(const BackupRequest& request, Ui& ui, Progress& progress) {
  CheckArchiver(request);
  const CProjectSettings settings(request.backupFolder);
  const CSettingsSnapshot values = settings.Load();
  CXCopy engine;
  engine.SetTimeFormat(OperationTimeFormat(values.Time()));

  const VersionPlan plan =
      PlanVersion(values, request.backupFolder, platform::Now());

  ProgressSetup setup = request.progress;
  setup.event = "Backing up";
  setup.stopAllowed = true;
  setup.showFile = true;
  progress.ShowProgress(setup);

  const CExclusionSettings exclusions(request.backupFolder);
  // An unreadable file leaves no terms, and the copy then does nothing.
  (void)engine.LoadFilter(exclusions.GetPath());
  const RunOptions options = ReadOptions(exclusions);
  CopyProject(engine, request, plan, progress, options.walkFlags);

  (void)PruneEmptyFolders(plan.m_strFolder, true);
  const std::string reportPath = ReportFilePath(request.backupFolder);
  WriteReportOf(engine.Result(), reportPath, options.reportType);
  progress.CloseProgress();

  if (request.format != kFormatFolders) {
    MakeArchive(WithTrailingSlash(plan.m_strFolder), plan.m_strName,
                request.backupFolder, request.archiver, request.format);
  }
  RemoveReplacedVersion(plan, request.backupFolder);
  // Not acted on yet: the version stays on disk even when its record did
  // not land.
  (void)RecordVersion(settings, plan, engine.Result().operationTime);

  // The version is kept, but it is not the whole project: the person must
  // not read it as a finished backup.
  if (engine.Result().FailureCount() > 0) throw CExcp(Error::CopyingFiles);
  TellFinished(request, options, reportPath, ui);
}

}  // namespace

void RunBackupSteps(const BackupRequest& request, Ui& ui, Progress& progress) {
  try {
    RunSteps(request, ui, progress);
  } catch (...) {
    progress.CloseProgress();
    throw;
  }
}

}  // namespace ostrel
