// How a new version enters the backup folder in one step, and how a step
// that a crash cut short is finished or undone by the next run.
//
// A backup copies (and packs) into hidden staging entries, so nothing a
// person or the index knows changes while it works. The commit then:
//   1. writes a journal naming the new version and the one it replaces,
//   2. moves the replaced version to a hidden trash name,
//   3. moves the staged version to its own name,
//   4. records the new version in the index with one locked write,
//   5. deletes the journal, and leaves the trash to its caller, who deletes
//      it once the person has heard the result (DeleteReplacedVersion, in
//      this process or one of its own), so a backup never waits for it.
// The index write is the one step that decides: before it, every step is
// undone by a deletion or a rename back to a name just freed, which a full
// disk still allows; after it, only deletions remain. A failure undoes at
// once; a crash leaves the journal, and whoever next opens the backup
// folder under its lock runs RecoverInterruptedCommit: with the new
// version recorded the trash goes, otherwise the new version goes and the
// trash takes its name back. Staging entries, trash the index does not
// name (unless DeleteReplacedVersion is deleting it right now), and
// temporary files of interrupted settings writes go as well.
#pragma once

#include <string>

#include "engine/versions/versions.h"
#include "projects/project_settings.h"

namespace ostrel {

// The folder the copy fills: a hidden name in the backup folder.
std::string StagingFolderPath(const std::string& backupFolder,
                              const std::string& versionName);
// The version as it waits for the commit: the staging folder itself for
// "Folders", the archive packed from it otherwise.
std::string StagedVersionPath(const std::string& backupFolder,
                              const std::string& versionName,
                              const std::string& format);

// Commits the staged version `plan` describes (the staging folder for
// "Folders"; for archives the staged archive, the staging folder already
// gone). Throws CExcp 47 when the backup folder would not take it: then the
// index and every version are as they were (or, should even an undo fail,
// the journal leaves them so for the next run), and whatever is left of
// the staged entry is for the caller to delete. Returns the trash: the
// replaced version under its hidden name, recorded nowhere any more; empty
// when no version was moved aside.
[[nodiscard]] std::string CommitVersion(const CProjectSettings& settings,
                                        const VersionPlan& plan,
                                        const std::string& operationTime);

// Deletes the trash a commit returned, claimed for as long as that takes.
// False when `trash` is no trash name, is claimed already, or could not be
// deleted whole (what is left goes with the next run's recovery).
bool DeleteReplacedVersion(const std::string& trash);

// Finishes or undoes whatever an interrupted run left in `backupFolder`.
// Only ever run under the folder's lock: a running backup's staging
// folder would otherwise be taken for a leftover.
void RecoverInterruptedCommit(const std::string& backupFolder);

}  // namespace ostrel
