// A backup that fails leaves nothing new in the backup folder: the partial
// archive goes with the failure.
#include "engine/versions/make_archive.h"

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "platform/backup_entry.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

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

}  // namespace ostrel
