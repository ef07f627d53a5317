// ostrel_bench: the copy engine on a real tree, timed, for bench/run.sh.
//
//   backup SOURCE DEST-PARENT EXCLUSIONS  a backup's copy: the filter, the
//       filtered copy into the new folder DEST-PARENT/Version, the pruning
//   restore VERSION DEST                   a restore's plain copy into DEST
//   restore-7z ARCHIVER BACKUP NAME DEST   a restore of the 7-Zip version
//       BACKUP/NAME.7z into DEST: unpacked beside, then copied in
//   walk SOURCE EXCLUSIONS                 the walk and the filter alone,
//       with the lists, copying nothing
//   preview-7z ARCHIVER BACKUP NAME PROJECT  what restoring the 7-Zip
//       version BACKUP/NAME.7z with Cleanup would change in PROJECT, read
//       from the archive's listing
//
// Prints what was done and the seconds it took; exits 1 when the copy did
// not complete.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/excp.h"
#include "core/path_text.h"
#include "core/silent_progress.h"
#include "engine/copy/copy_walk.h"
#include "engine/copy/filter.h"
#include "engine/copy/folder_tree.h"
#include "engine/copy/xcopy.h"
#include "engine/versions/restore_preview.h"
#include "engine/versions/version_restore.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

class Stopwatch {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                         m_start)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point m_start =
      std::chrono::steady_clock::now();
};

void PrintCounts(const WalkResult& result) {
  std::printf(
      "included %zu folders %zu files; excluded %zu folders %zu files; "
      "failed %zu folders %zu files\n",
      result.includedFolders.size(), result.includedFiles.size(),
      result.excludedFolders.size(), result.excludedFiles.size(),
      result.failedFolders.size(), result.failedFiles.size());
}

int Finish(int result, const Stopwatch& watch) {
  std::printf("result %d, %.3f s\n", result, watch.Seconds());
  return result == kCopyDone ? 0 : 1;
}

bool MakeFolder(const std::string& folder) {
  const std::error_code error = platform::CreateFolder(folder);
  if (!error || platform::IsDirectory(folder)) return true;
  std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(),
               error.message().c_str());
  return false;
}

int Backup(const std::string& source, const std::string& parent,
           const std::string& exclusions) {
  const Stopwatch watch;
  CXCopy engine;
  CSilentProgress progress;
  if (!engine.LoadFilter(exclusions)) return 2;
  const std::string version = parent + "/Version";
  if (!MakeFolder(parent) || !MakeFolder(version)) return 2;
  const int result = RunCopy(engine, source, version, progress, FS_RECURSE);
  PruneEmptyFolders(version, true);
  PrintCounts(engine.Result());
  return Finish(result, watch);
}

int Restore(const std::string& version, const std::string& destination) {
  const Stopwatch watch;
  CSilentProgress progress;
  if (!MakeFolder(destination)) return 2;
  int failures = 0;
  const int result = CopyFolder(version, destination, progress, &failures);
  std::printf("failed %d\n", failures);
  return Finish(result, watch);
}

int RestoreArchive(const std::string& archiver, const std::string& backup,
                   const std::string& name, const std::string& destination) {
  const Stopwatch watch;
  CSilentProgress progress;
  const VersionToRestore version{"7-Zip", archiver, WithTrailingSlash(backup),
                                 name, WithTrailingSlash(destination)};
  try {
    RestoreVersion(version, RestorePhases{}, progress);
  } catch (const CExcp& e) {
    std::fprintf(stderr, "restore failed: error %d\n", ErrorNumber(e.m_nError));
    return 1;
  }
  return Finish(kCopyDone, watch);
}

int PreviewArchive(const std::string& archiver, const std::string& backup,
                   const std::string& name, const std::string& project) {
  const Stopwatch watch;
  const VersionToRestore version{"7-Zip", archiver, WithTrailingSlash(backup),
                                 name, WithTrailingSlash(project)};
  const RestoreChanges changes = PreviewVersionRestore(version, true);
  std::printf("added %ld replaced %ld unchanged %ld removed %ld%s\n",
              changes.added, changes.replaced, changes.unchanged,
              changes.removed, changes.complete ? "" : " (incomplete)");
  // This process's own peak, the archiver's apart: what the listing holds.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS %ld KB\n", usage.ru_maxrss);
  return Finish(changes.complete ? kCopyDone : kCopyNotDone, watch);
}

int Walk(const std::string& source, const std::string& exclusions) {
  const Stopwatch watch;
  CFilter filter;
  WalkResult lists;
  CSilentProgress progress;
  if (!filter.Load(exclusions)) return 2;
  // Into nowhere: the walk alone creates and copies nothing.
  CCopyWalk walk(&filter, &lists, progress, FS_RECURSE,
                 CCopyWalk::Mode::WalkOnly);
  const int result =
      walk.Run(std::string(WithoutTrailingSlash(source)), "/dev/null");
  PrintCounts(lists);
  return Finish(result, watch);
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "backup" && argc == 5)
    return ostrel::Backup(argv[2], argv[3], argv[4]);
  if (mode == "restore" && argc == 4) return ostrel::Restore(argv[2], argv[3]);
  if (mode == "restore-7z" && argc == 6)
    return ostrel::RestoreArchive(argv[2], argv[3], argv[4], argv[5]);
  if (mode == "preview-7z" && argc == 6)
    return ostrel::PreviewArchive(argv[2], argv[3], argv[4], argv[5]);
  if (mode == "walk" && argc == 4) return ostrel::Walk(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: ostrel_bench backup SOURCE DEST-PARENT EXCLUSIONS\n"
               "       ostrel_bench restore VERSION DEST\n"
               "       ostrel_bench restore-7z ARCHIVER BACKUP NAME DEST\n"
               "       ostrel_bench walk SOURCE EXCLUSIONS\n"
               "       ostrel_bench preview-7z ARCHIVER BACKUP NAME PROJECT\n");
  return 2;
}
