// How a new version enters the backup folder in one step, and how a step
// that a crash cut short is finished or undone by the next run.
//
// A backup copies (and packs) into hidden staging entries, so nothing a
// person or the index knows changes while it works. The commit then:
//   1. moves the version it replaces to a hidden trash name,
//   2. records the new version in the index with one locked write,
//   3. moves the staged version to its own name,
//   4. deletes the trash.
// The index is written before the staged version takes its name: at every
// instant the folder is either as before (trash still recorded), or holds
// a recorded version under a hidden name that the next run moves into
// place. Never does a visible version lie there unrecorded, which would
// block the next backup of the same minute.
//
// Whoever next opens the backup folder under its lock runs
// RecoverInterruptedCommit: trash still recorded goes back; a staged
// version that is recorded takes its name; every other staging or trash
// entry, and temporary files of interrupted settings writes, go.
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
// index and every version are as they were, and the staged entry is left
// for the caller to delete.
void CommitVersion(const CProjectSettings& settings, const VersionPlan& plan,
                   const std::string& operationTime);

// Finishes or undoes whatever an interrupted run left in `backupFolder`.
// Only ever run under the folder's lock: a running backup's staging
// folder would otherwise be taken for a leftover.
void RecoverInterruptedCommit(const std::string& backupFolder);

}  // namespace ostrel
