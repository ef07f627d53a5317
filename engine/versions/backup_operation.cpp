// The steps run in the order a person can follow in the report: check the
// archiver, lock and tidy the backup folder, plan, copy, tidy, report,
// pack, commit, tell. Everything before the commit works on hidden staging
// entries, so any way out before it leaves the index and every earlier
// version as they were, and the staging entries go with it.
#include "engine/versions/backup_operation.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/copy/report.h"
#include "engine/copy/xcopy.h"
#include "engine/versions/backup_folder_access.h"
#include "engine/versions/backup_report_file.h"
#include "engine/versions/make_archive.h"
#include "engine/versions/version_commit.h"
#include "engine/versions/version_entries.h"
#include "engine/versions/versions.h"
#include "platform/backup_entry.h"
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
  // Others could change what the archiver does with the whole project.
  CheckArchiverTrusted(request.archiver);
}

// The staging entries of a run that did not commit; nothing else is
// touched.
void DiscardStaging(const VersionPlan& plan) {
  (void)DeleteTree(plan.m_strFolder, DeleteScope::Entry);
  const std::string staged = StagedVersionPath(
      plan.m_strBackupFolder, plan.m_strName, plan.m_strFormat);
  if (staged != plan.m_strFolder) (void)DeleteTree(staged, DeleteScope::Entry);
}

// Copies the project into the staging folder. Any way out but a complete
// copy leaves nothing behind.
void CopyProject(CXCopy& engine, const BackupRequest& request,
                 const VersionPlan& plan, Progress& progress, int flags) {
  const int result =
      RunCopy(engine, request.projectFolder, plan.m_strFolder, progress, flags);
  if (result == kCopyDone) return;
  DiscardStaging(plan);
  if (result == kCopyStopped) throw CExcp(Error::StoppedByUser);
  if (result == kCopyDestinationFailed) throw CExcp(Error::BackupFolderFailing);
  throw CExcp(Error::CopyingFilesBackupTerminated);
}

// Packs the staging folder into the staged archive while the progress
// stays up ("Compressing", Stop working), so the window stays locked until
// the version is committed. The copy goes once the archive is made; left
// behind, it goes with the next run.
void PackVersion(const BackupRequest& request, const VersionPlan& plan,
                 Progress& progress) {
  const std::string staged =
      StagedVersionPath(request.backupFolder, plan.m_strName, plan.m_strFormat);
  PackResult result = PackResult::Stopped;
  try {
    result = PackStagingFolder(plan.m_strFolder, staged, request.archiver,
                               request.format, progress, request.progress);
  } catch (...) {
    DiscardStaging(plan);
    throw;
  }
  if (result == PackResult::Stopped) {
    DiscardStaging(plan);
    throw CExcp(Error::StoppedByUser);
  }
  (void)DeleteTree(plan.m_strFolder, DeleteScope::Entry);
}

// Files that changed while they were read may mix old and new content; the
// version keeps them, and the person hears of each, as archivers warn.
void WarnOfChangedFiles(const WalkResult& result) {
  for (const std::string& path : result.changedFiles)
    std::fprintf(stderr, "ostrel: %s: file changed as it was copied\n",
                 path.c_str());
}

// False when the report was asked for and could not be written; the
// version still counts, and the person is told at the end.
bool WriteReportOf(const WalkResult& result, const std::string& path,
                   int reportType) {
  CReportWriter report;
  if (reportType == 1) return report.Write(result, path, false);
  if (reportType == 2) return report.Write(result, path, true);
  return true;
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

// The version a committed backup replaced, deleted as the run ends,
// whichever way that is: the person has heard the result by then.
class CReplacedVersion {
 public:
  CReplacedVersion(const BackupRequest& request, std::string trash)
      : m_request(request), m_strTrash(std::move(trash)) {}
  ~CReplacedVersion() {
    if (m_strTrash.empty()) return;
    try {
      if (m_request.deleteReplaced)
        m_request.deleteReplaced(m_strTrash);
      else
        (void)DeleteReplacedVersion(m_strTrash);
    } catch (...) {
      // Left for the next run's recovery, which deletes unrecorded trash.
    }
  }
  CReplacedVersion(const CReplacedVersion&) = delete;
  CReplacedVersion& operator=(const CReplacedVersion&) = delete;

 private:
  const BackupRequest& m_request;
  std::string m_strTrash;
};

// Everything from the plan to the commit; the progress may still show when
// this throws.
void RunSteps(const BackupRequest& request, Ui& ui, Progress& progress) {
  CheckArchiver(request);
  // A second backup of the project (the window beside a build's command
  // line) waits a little for the first, then gives up rather than race it
  // for the same slot.
  const auto lock = EnterBackupFolder(request.backupFolder, request.lockWait);
  if (!lock) throw CExcp(Error::CreatingBackupDirectory);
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
  // A backup folder inside the project (a hand-edited registry, or one
  // registered before that was refused) would make each version hold all
  // the earlier ones.
  engine.SkipFolder(request.backupFolder);
  engine.LinkUnchangedFrom(plan.m_strEarlier);
  // However large the project, the lists of what the walk did wait for the
  // report on disk.
  engine.SpoolListsIn(request.backupFolder);
  const RunOptions options = ReadOptions(exclusions);
  CopyProject(engine, request, plan, progress, options.walkFlags);

  WarnOfChangedFiles(engine.Result());

  // An empty tree left by the filter is no loss; the version is whole
  // without it (a read-only folder keeps its empty subfolders). A backup
  // folder that fails meanwhile is a loss.
  std::error_code pruneFailure;
  (void)PruneEmptyFolders(plan.m_strFolder, true, &pruneFailure);
  // The staging folder was private while it was filled; the version takes
  // the project folder's own permissions, as every folder inside it did.
  // The walk gave it the project folder's times already.
  if (pruneFailure ||
      platform::CopyFolderMode(request.projectFolder, plan.m_strFolder)) {
    DiscardStaging(plan);
    throw CExcp(Error::BackupFolderFailing);
  }
  const std::string reportPath = ReportFilePath(request.backupFolder);
  const bool reported =
      WriteReportOf(engine.Result(), reportPath, options.reportType);

  if (request.format != kFormatFolders) PackVersion(request, plan, progress);
  progress.CloseProgress();
  std::string trash;
  try {
    trash = CommitVersion(settings, plan, engine.Result().operationTime);
  } catch (...) {
    DiscardStaging(plan);
    throw;
  }
  const CReplacedVersion replaced(request, std::move(trash));

  // The version is kept, but it is not the whole project: the person must
  // not read it as a finished backup.
  if (engine.Result().FailureCount() > 0) throw CExcp(Error::CopyingFiles);
  if (!reported) throw CExcp(Error::ReportNotWritten);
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
