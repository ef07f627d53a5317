// Creating, opening, checking and repairing a project's two settings files,
// and writing the exclusions file when the Backup Exclusion dialog is
// confirmed.
//
// The check reads "backupSettings.ini" by line: lines 0, 2, 6, 11 and 15
// must hold the headers "[Restore Index]", "[Format]", "[Time]", "[Timer]"
// and "[Number Of Backups]". That holds because the file is created by
// writing its sections in that order and the profile functions keep
// first-written order; the Backup Format dialog's "BaksName" is line 5.
#pragma once

#include <array>
#include <string>

#include "core/profile_file.h"
#include "projects/main_model.h"
#include "projects/settings_keys.h"

namespace ostrel {

// Creates both settings files of the project `title` in `backupFolder`
// (ending with "/") with their values at creation, then lets the person
// complete them with the Backup Format and Backup Exclusion dialogs. When
// the folder is the active project's, the model's two files point at them
// and its format becomes "Folders" with archiver "non".
void CreateSettingsFiles(CMainModel& model, const std::string& title,
                         const std::string& backupFolder);

// Points the model's two files at the active project's and loads its
// format name and archiver path (the latter in double quotes).
void OpenSettingsFiles(CMainModel& model);

// True when `folder` is a directory and the registry does not mark `title`
// deleted. Otherwise asks to recreate it: Yes makes the folder, clears
// "Delete", creates the settings files and returns false; No throws CExcp 8.
bool CheckBackupFolder(CMainModel& model, const std::string& folder,
                       const std::string& title);

// True when both files of the active project exist and have their sections
// where they belong. Otherwise asks to recreate them: Yes creates them and
// returns false; No throws CExcp 32 (missing), 33 (backupSettings.ini does
// not match) or 34 (Exclusions.ini does not match).
bool CheckSettingsFiles(CMainModel& model);

// What the Backup Exclusion dialog hands over when it is confirmed.
struct ExclusionChoices {
  bool include = false;  // include mode: only matching entries are copied
  std::string filter;    // the typed terms with "|" between them
  // The presets' terms in key order ("Debug" … "DLL"); empty when off.
  // Several terms of one preset are separated by line feeds.
  std::array<std::string, kPresetCount> presets;
  std::string maxBackups;  // the number of versions as typed ("" is 0)
  int report = 0;          // 0 none, 1 last backup, 2 incremental
  bool root = false;       // copy only what lies directly in the folder
  bool result = false;     // offer the report after a backup
};

// Rewrites "Exclusions.ini" in `backupFolder` (ending with "/") from
// scratch (the filter lines at its head, then "Exclusions", "Report" and
// "Filter") and updates the "Number Of Backups" keys of the
// "backupSettings.ini" beside it. Lines written become the model's
// m_strExclusionLines.
void SaveExclusionsFile(CMainModel& model, const std::string& backupFolder,
                        const ExclusionChoices& choices);

// Empties the version list: "Backup Index" is deleted and comes back with
// "Number" = "0"; "Last Bak" and "ActualNum" become "0".
void ResetVersionList(CProfileFile& settings);

}  // namespace ostrel
