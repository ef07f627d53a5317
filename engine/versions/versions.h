// Versions of a project: how a new one is named and numbered, which slot of
// the version index it takes, and how the index in "backupSettings.ini"
// records it.
//
// A version named "Site(00012);25-12-2009;14-30" is the folder (format
// "Folders") or the archive (name + ".7z" / ".rar") of that name in the
// backup folder. With a limit N the slots fill 1..N and then each backup
// takes the slot after the last one written; the number in the name keeps
// growing. A new version is made under a hidden name and committed in one
// step (version_commit.h), so a stopped or failed backup loses nothing.
#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "core/progress.h"
#include "engine/versions/backup_folder_access.h"
#include "projects/project_settings.h"

namespace ostrel {

// The number as five digits at least: 12 gives "00012", 12345 "12345".
std::string FormatVersionNumber(int number);

// base + "(" + five-digit number + ");" + the local date and time of
// `when` as "%d-%m-%Y;%H-%M".
std::string VersionName(const std::string& base, int number, std::time_t when);

// The strftime format of the operation time from the three time parts:
// each part that is not "Non" followed by two blanks, then "Date" ->
// "%d/%m/%Y" (USA: "%m/%d/%Y"), "Day Name" -> "%A", "Time" -> "%H:%M:%S".
// Empty when every part is "Non".
std::string OperationTimeFormat(const TimeParts& time);

// The ending of an archive version's file: ".7z", ".rar"; empty for
// "Folders" (and any format this program does not know).
std::string VersionEnding(const std::string& format);

// Where a version of `format` lies: the folder for "Folders" (and any
// format this program does not know), else the archive file. Empty when
// `name` is not a single path component (names come from a file a person
// may edit).
std::string VersionPath(const std::string& backupFolder,
                        const std::string& name, const std::string& format);
// Deletes that version (a folder as a tree, an archive as a file); false
// when the name is unusable or the deletion failed. An empty name, or a
// version that is not there, deletes nothing.
bool RemoveVersion(const std::string& backupFolder, const std::string& name,
                   const std::string& format);

// The new version as planned before the copy.
struct VersionPlan {
  std::string m_strName;          // the version's name
  std::string m_strBackupFolder;  // ends with "/"
  std::string m_strFolder;    // the hidden staging folder: the copy's target
  int m_nSlot = 0;            // the slot it takes (L)
  int m_nNumber = 0;          // the number in its name (A + 1)
  int m_nSlots = 0;           // slots in use before it (M)
  int m_nLimit = 0;           // the most versions kept (N; 0: no limit)
  std::string m_strReplaced;  // the version in its slot now, or empty
  // The replaced version when no other slot names it too: its own section
  // leaves the settings file with it.
  std::string m_strRetired;
  std::string m_strFormat;  // the format of the index: old and new
  // The newest version's folder, whose unchanged files the copy links:
  // "Folders" with linking chosen and that version there; else empty.
  std::string m_strEarlier;
};

// From the index as `settings` found it, chooses the slot and the name
// (from the base name and `when`), names the version to link unchanged
// files from, and makes the private staging folder.
// Nothing is deleted or written to the settings. Throws CExcp 9 when
// something is at the version's own path already (the same minute after a
// reset of the counter), or the staging folder cannot be made.
VersionPlan PlanVersion(const CSettingsSnapshot& settings,
                        const std::string& backupFolder, std::time_t when);

struct DiscardResult {
  bool hadVersions = false;  // there were versions to delete
  bool written = false;      // the emptied index and the format landed
};

// Under the backup folder's lock (CExcp 48 when a backup or restore of the
// project still holds it after `lockWait`, nothing deleted): deletes every
// version the index names in the old format (a stepped progress,
// "Deleting", Stop disabled, a pause after each), then empties the index
// and stores the new format and archiver path.
DiscardResult DiscardAllVersions(
    const CProjectSettings& settings, const std::string& backupFolder,
    const std::string& newFormat, const std::string& newArchiverPath,
    Progress& progress,
    std::chrono::milliseconds pause = std::chrono::milliseconds(300),
    std::chrono::milliseconds lockWait = kBackupFolderWait);

}  // namespace ostrel
