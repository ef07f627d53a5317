// A backup that fails leaves nothing new in the backup folder: the partial
// archive and the version folder go with the failure.
#include "engine/versions/make_archive.h"

#include "core/excp.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/versions.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// Anything at the path, a dangling link included.
bool Occupied(const std::string& path) {
  return platform::PathExists(path) || platform::IsLink(path);
}

[[noreturn]] void Fail(const std::string& versionFolder,
                       const std::string& partialArchive) {
  if (!partialArchive.empty() && Occupied(partialArchive))
    platform::DeleteFile(partialArchive);
  DeleteTree(versionFolder, DeleteScope::Folder);
  throw CExcp(Error::CompressingFiles);
}

}  // namespace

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
  if (!run.started) Fail(versionFolder, {});
  // 7-Zip's status 1 means a file was skipped: the version would be
  // incomplete, which is a failure for a backup.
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
