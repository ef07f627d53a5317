// Running an archiver, and packing a fresh version folder into an archive.
#include <string>

#include "core/excp.h"
#include "engine/archiver.h"
#include "engine/file_system.h"
#include "engine/versions.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace ostrel {
namespace {

constexpr int kErrorArchiver = 24;
constexpr int kErrorRemovingVersionFolder = 30;

// Anything at the path, a dangling link included.
bool Occupied(const std::string& path) {
  return platform::PathExists(path) || platform::IsLink(path);
}

// A backup that fails leaves nothing new in the backup folder.
[[noreturn]] void Fail(const std::string& versionFolder,
                       const std::string& partialArchive) {
  if (!partialArchive.empty() && Occupied(partialArchive))
    platform::DeleteFile(partialArchive);
  CFileSystem::DeleteTree(versionFolder, false);
  throw CExcp(kErrorArchiver);
}

}  // namespace

ArchiverRun RunArchiver(const ArchiverCommand& command) {
  ArchiverRun run;
  if (command.arguments.empty()) return run;
  // The archivers' chatter would only clutter the terminal of the console
  // face; success is judged by the exit status and the archive file.
  const platform::ProcessResult result = platform::RunProcess(
      command.arguments, command.workingFolder, platform::ChildOutput::Discard);
  run.started = result.Started();
  run.exitCode = result.exitCode;
  return run;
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
  if (!run.started) Fail(versionFolder, {});
  // 7-Zip's status 1 means a file was skipped: the version would be
  // incomplete, which is a failure for a backup.
  if (run.exitCode != 0 || !platform::PathExists(archive))
    Fail(versionFolder, archive);

  if (Occupied(versionFolder) && !CFileSystem::DeleteTree(versionFolder, false))
    throw CExcp(kErrorRemovingVersionFolder);
}

}  // namespace ostrel
