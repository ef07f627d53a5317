// One backup of one project: check the archiver, plan the version, copy the
// project folder into it through the filter while a progress shows, tidy
// the copy, write the report, pack the archive, record the version, tell
// the person.
//
// The window and the driver (the command line, Hot Backup, the timers)
// share these steps once they have found and checked the project; they
// differ in the spelling of the finished text and in how the report is
// offered. A stopped or failed backup leaves the version index and every
// earlier version as they were: the version a new one replaces is removed
// only after the new one is complete, and deleted only once the person has
// heard the result.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/progress.h"
#include "core/ui.h"
#include "engine/versions/backup_folder_access.h"

namespace ostrel {

struct BackupRequest {
  std::string title;
  std::string projectFolder;  // ends with "/"
  std::string backupFolder;   // ends with "/"
  std::string format;         // "Folders", "7-Zip", "WinRAR"
  std::string archiver;       // as the caller keeps it (quoted or not)
  // "Backing up", Stop allowed, the file line shown; the caller sets the
  // detail line and the Stop button's text and action.
  ProgressSetup progress;
  bool driver = false;  // "Backup is finshed for " and the report by shell
  WindowRef owner = nullptr;  // of every box; none for the driver
  // Window mode: what Yes to "view backup report?" runs (the window's View
  // Bak Report command). The driver opens the report itself.
  std::function<void()> viewReport;
  // How long a second backup of the same project waits for the first.
  std::chrono::milliseconds lockWait = kBackupFolderWait;
  // Takes the version the new one replaced (its hidden trash path) once the
  // person has heard the result, to delete it off the backup's way (the
  // command line hands it to a process of its own). None: it is deleted in
  // this run, after the result.
  std::function<void(const std::string& trash)> deleteReplaced{};
};

// Steps from the archiver check to telling the person, for a project
// already checked. Throws CExcp: 24 at once, before anything is made, when
// the format names no archiver or the archiver's program is not there; 48
// (another backup of the project still runs), 9 (the version's name is
// taken), 27 (nothing could be copied), 37 (stopped), 24 (making the
// archive), 47 (the backup folder is full or failing, or the index could
// not be written): in all of these nothing changed in the backup folder.
// After the commit: 23 (some files or folders could not be copied: the
// version is recorded, and the report lists them) and 49 (the report could
// not be written). The progress is closed on every way out.
void RunBackupSteps(const BackupRequest& request, Ui& ui, Progress& progress);

}  // namespace ostrel
