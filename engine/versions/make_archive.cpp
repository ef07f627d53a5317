// A backup that fails leaves nothing new in the backup folder: the partial
// archive goes with the failure (and, for MakeArchive, the version folder).
#include "engine/versions/make_archive.h"

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/versions.h"
#include "platform/backup_entry.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// Anything at the path, a dangling link included.
bool Occupied(const std::string& path) {
  return platform::PathExists(path) || platform::IsLink(path);
}

// Whatever the archiver left at a path that was free before it ran, be it
// a file or a folder.
void RemovePartial(const std::string& archive) {
  DeleteTree(archive, DeleteScope::Entry);
}

// Error 24; for a program that was refused, naming what others can change.
[[noreturn]] void ThrowCompressing(const ArchiverRun& run = {}) {
  CExcp e(Error::CompressingFiles);
  if (!run.untrustedPath.empty())
    e.SetDetail("Not run, as other users can change " + run.untrustedPath);
  throw e;
}

[[noreturn]] void Fail(const std::string& versionFolder,
                       const std::string& partialArchive,
                       const ArchiverRun& run = {}) {
  if (!partialArchive.empty()) RemovePartial(partialArchive);
  DeleteTree(versionFolder, DeleteScope::Folder);
  ThrowCompressing(run);
}

// The pack's own progress: the caller's title line and Stop, our bar.
ProgressSetup CompressingSetup(const ProgressSetup& caller) {
  ProgressSetup setup;
  setup.event = "Compressing";
  setup.detail = caller.detail;
  setup.stopButton = caller.stopButton;
  setup.onStop = caller.onStop;
  setup.stopAllowed = true;
  setup.marquee = false;
  setup.range = 100;
  return setup;
}

// The archivers add to an archive that is already there: a stale file of
// ours goes first, and anything else at the path is not ours to touch.
void ClearArchivePath(const std::string& archive) {
  const platform::EntryType type = platform::TypeOf(archive);
  if (type == platform::EntryType::None) return;
  if (type != platform::EntryType::File || platform::DeleteFile(archive))
    ThrowCompressing();
}

}  // namespace

void CheckArchiverTrusted(const std::string& archiver) {
  ArchiverRun refused;
  refused.untrustedPath = ArchiverTrustProblem(archiver);
  if (!refused.untrustedPath.empty()) ThrowCompressing(refused);
}

PackResult PackStagingFolder(const std::string& stagingFolder,
                             const std::string& archivePath,
                             const std::string& archiver,
                             const std::string& format, Progress& progress,
                             const ProgressSetup& setup) {
  // Without its final "/" the folder's own name is what must be no link.
  const ArchiverCommand command = PackCommand(
      archiver, format, std::string(WithoutTrailingSlashes(stagingFolder)),
      archivePath);
  if (command.arguments.empty()) ThrowCompressing();
  ClearArchivePath(archivePath);

  progress.ShowProgress(CompressingSetup(setup));
  const ArchiverRun run = RunArchiver(command, progress);
  if (!run.started) ThrowCompressing(run);
  if (run.stopped) {
    RemovePartial(archivePath);
    return PackResult::Stopped;
  }
  // 7-Zip's status 1 means a file was skipped: the version would be
  // incomplete, which is a failure for a backup.
  if (run.exitCode != 0 ||
      platform::TypeOf(archivePath) != platform::EntryType::File) {
    RemovePartial(archivePath);
    ThrowCompressing();
  }
  return PackResult::Made;
}

void MakeArchive(const std::string& versionFolder,
                 const std::string& versionName,
                 const std::string& backupFolder, const std::string& archiver,
                 const std::string& format) {
  const ArchiverCommand command =
      CreateCommand(archiver, backupFolder, versionName, format, versionFolder);
  const std::string archive = VersionPath(backupFolder, versionName, format);
  if (command.arguments.empty() || archive.empty()) Fail(versionFolder, {});
  // The archivers add to an archive that is already there; one of this
  // name belongs to someone else and is left as it is.
  if (Occupied(archive)) Fail(versionFolder, {});

  const ArchiverRun run = RunArchiver(command);
  if (!run.started) Fail(versionFolder, {}, run);
  if (run.exitCode != 0 || !platform::PathExists(archive))
    Fail(versionFolder, archive);

  // The archive stays. This case keeps the number it has always had (30, a
  // command-line run's exit status), though the table's text for 30 speaks
  // of a dead project.
  if (Occupied(versionFolder) &&
      !DeleteTree(versionFolder, DeleteScope::Folder))
    throw CExcp(Error::DeadProject);
}

}  // namespace ostrel
