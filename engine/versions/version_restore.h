// Bringing one version back into the project folder: the restore of the
// Restore dialog and of the main window's Restore button alike.
//
// Nothing is deleted before the restore is known to be possible: the
// version must be there (error 38) and, for an archive, its archiver too
// (error 24); an archive is unpacked completely
// (engine/archive/staged_extraction.h) before the project folder is emptied
// (Cleanup) and filled. Links come back
// as links, and a link in the project folder is never written through.
#pragma once

#include <optional>
#include <string>

#include "core/progress.h"

namespace ostrel {

struct VersionToRestore {
  std::string format;         // "Folders", "7-Zip", "WinRAR" or another text
  std::string archiver;       // the archiver's path, maybe in double quotes
  std::string backupFolder;   // ending with "/"
  std::string name;           // the version's name
  std::string projectFolder;  // ending with "/"
};

// The version's folder ("Folders") or archive file ("7-Zip", "WinRAR").
// Throws CExcp 38 when the name is not a single path component other than
// "." and ".." (names come from files a person may edit), or when no folder
// (a link to one is not a version) or archive is there. Any other format:
// no check, and an empty path.
std::string CheckVersion(const VersionToRestore& version);

// Makes the project folder when it is missing (one level; a failure shows
// when the restore cannot write into it).
void MakeProjectFolder(const std::string& projectFolder);

// Whether the backup folder is the project folder or lies inside it, links
// in either path resolved; false when the project folder does not exist.
// Emptying such a project folder would take the versions along.
bool BackupFolderInProject(const std::string& projectFolder,
                           const std::string& backupFolder);

// Deletes everything inside the project folder, keeping the folder; nothing
// when it does not exist. Throws CExcp 12 when something could not be
// deleted, and without deleting anything when BackupFolderInProject.
void EmptyProjectFolder(const std::string& projectFolder,
                        const std::string& backupFolder);

struct RestorePhases {
  bool cleanup = false;     // empty the project folder before filling it
  ProgressSetup restoring;  // shown while unpacking and copying
  // Shown while the project folder is emptied, when given; otherwise the
  // emptying shows nothing of its own.
  std::optional<ProgressSetup> deleting;
};

// EnterBackupFolder (CExcp 48 while a backup of the project runs), then
// CheckVersion, then for an archive ArchiverAvailable (else CExcp 24), then
// MakeProjectFolder, then:
// - "Folders": empty (cleanup), copy the version over the project folder
//   with the file line and Stop; on Stop the project folder is deleted when
//   cleanup is on. Throws CExcp 28 when the version went meanwhile or some
//   entries could not be copied (the rest is copied), 37 on Stop.
// - "7-Zip", "WinRAR": unpack to staging (CExcp 24), 37 when Stop was
//   pressed meanwhile (project folder untouched), then empty (cleanup) and
//   copy as for folders; the staging folder is removed in every case.
// - any other format: CExcp 24, nothing touched.
// The progress shown is closed again on success; on a throw the caller
// closes it.
void RestoreVersion(const VersionToRestore& version,
                    const RestorePhases& phases, Progress& progress);

}  // namespace ostrel
