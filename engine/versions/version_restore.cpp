// The order of a restore is what keeps the project safe: every check and
// the whole unpacking come before the first deletion in the project
// folder, and the copy engine or the move, neither of which writes through
// a link, is the only writer there.
#include "engine/versions/version_restore.h"

#include <string>
#include <utility>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/archive/archiver.h"
#include "engine/archive/staged_extraction.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/backup_folder_access.h"
#include "engine/versions/versions.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// A folder, not a link to one: a link in the backup folder is no version.
bool IsRealFolder(const std::string& path) {
  return platform::IsDirectory(path) && !platform::IsLink(path);
}

// The unpacked version, removed however the restore ends.
class CStagedVersion {
 public:
  explicit CStagedVersion(std::string folder)
      : m_strFolder(std::move(folder)) {}
  ~CStagedVersion() { DeleteTree(m_strFolder); }
  CStagedVersion(const CStagedVersion&) = delete;
  CStagedVersion& operator=(const CStagedVersion&) = delete;
  const std::string& Folder() const { return m_strFolder; }

 private:
  std::string m_strFolder;
};

// Stop cannot reach the archiver while it runs; pressed meanwhile, it is
// honoured before anything in the project folder changes.
std::string Unpack(const VersionToRestore& version, const RestorePhases& phases,
                   Progress& progress) {
  progress.ShowProgress(phases.restoring);
  return ExtractToStaging(version.name, version.backupFolder, version.archiver,
                          version.format);
}

void EmptyForCleanup(const VersionToRestore& version,
                     const RestorePhases& phases, Progress& progress) {
  if (phases.deleting) progress.ShowProgress(*phases.deleting);
  EmptyProjectFolder(version.projectFolder, version.backupFolder);
  if (phases.deleting) progress.CloseProgress();
}

// How the version gets into the project folder: CopyFolder for a folder
// version, which must stay as it is; MoveFolder for the unpacked archive,
// which is thrown away afterwards anyway.
using FillFolder = int (*)(const std::string& source,
                           const std::string& destination, Progress& progress,
                           int* failures);

// A stopped fill with Cleanup takes the project folder along, as the
// emptied folder would otherwise hold a part of the version.
void FillIn(FillFolder fill, const std::string& source,
            const VersionToRestore& version, const RestorePhases& phases,
            Progress& progress) {
  progress.ShowProgress(phases.restoring);
  int failures = 0;
  const int result = fill(source, version.projectFolder, progress, &failures);
  if (result == kCopyStopped) {
    if (phases.cleanup) DeleteTree(version.projectFolder, DeleteScope::Folder);
    throw CExcp(Error::StoppedByUser);
  }
  if (result == kCopyNotDone || failures > 0)
    throw CExcp(Error::CopyingFilesRestoreTerminated);
  progress.CloseProgress();
}

void Fill(FillFolder fill, const std::string& source,
          const VersionToRestore& version, const RestorePhases& phases,
          Progress& progress) {
  if (phases.cleanup) EmptyForCleanup(version, phases, progress);
  FillIn(fill, source, version, phases, progress);
}

// The unpacked entries are moved into place rather than copied: the
// staging folder lies beside the versions, usually on the project's disk,
// and what could not be moved goes with it.
void RestoreArchive(const VersionToRestore& version,
                    const RestorePhases& phases, Progress& progress) {
  const CStagedVersion staged(Unpack(version, phases, progress));
  if (progress.StopRequested()) throw CExcp(Error::StoppedByUser);
  progress.CloseProgress();
  Fill(MoveFolder, staged.Folder(), version, phases, progress);
}

}  // namespace

std::string CheckVersion(const VersionToRestore& version) {
  if (version.format != kFormatFolders && !IsArchiveFormat(version.format))
    return {};
  const std::string path =
      VersionPath(version.backupFolder, version.name, version.format);
  if (path.empty()) throw CExcp(Error::SelectedBackupDoesNotExist);
  const bool there =
      version.format == kFormatFolders
          ? IsRealFolder(path)
          : platform::PathExists(path) && !platform::IsDirectory(path);
  if (!there) throw CExcp(Error::SelectedBackupDoesNotExist);
  return path;
}

void MakeProjectFolder(const std::string& projectFolder) {
  if (platform::IsDirectory(projectFolder)) return;
  platform::CreateFolder(std::string(WithoutTrailingSlashes(projectFolder)));
}

// The project folder may itself be a link (the person's choice of where it
// lives); its canonical path is what gets emptied, as the copy fills what
// it leads to. Links inside it are deleted as links.
bool BackupFolderInProject(const std::string& projectFolder,
                           const std::string& backupFolder) {
  return platform::IsDirectory(projectFolder) &&
         IsSameOrInside(platform::CanonicalPath(backupFolder),
                        platform::CanonicalPath(projectFolder));
}

void EmptyProjectFolder(const std::string& projectFolder,
                        const std::string& backupFolder) {
  if (!platform::IsDirectory(projectFolder)) return;
  if (BackupFolderInProject(projectFolder, backupFolder))
    throw CExcp(Error::DeletingProjectFolderContent);
  if (!DeleteTree(platform::CanonicalPath(projectFolder),
                  DeleteScope::Contents))
    throw CExcp(Error::DeletingProjectFolderContent);
}

void RestoreVersion(const VersionToRestore& version,
                    const RestorePhases& phases, Progress& progress) {
  const auto lock = EnterBackupFolder(version.backupFolder);
  const std::string path = CheckVersion(version);
  if (version.format == kFormatFolders) {
    MakeProjectFolder(version.projectFolder);
    Fill(CopyFolder, path, version, phases, progress);
    return;
  }
  if (!IsArchiveFormat(version.format) || !ArchiverAvailable(version.archiver))
    throw CExcp(Error::CompressingFiles);
  MakeProjectFolder(version.projectFolder);
  RestoreArchive(version, phases, progress);
}

}  // namespace ostrel
