// A project's two settings files as data: the line layout the settings
// check relies on, the exclusions file as the Backup Exclusion dialog
// writes it, and the emptied version list.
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
#include "projects/settings_keys.h"

namespace ostrel {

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
// "backupSettings.ini" beside it. The head lines written are
// returned (empty when the filter has no lines).
std::string SaveExclusionsFile(const std::string& backupFolder,
                               const ExclusionChoices& choices);

// Empties the version list: "Backup Index" is deleted and comes back with
// "Number" = "0"; "Last Bak" and "ActualNum" become "0".
void ResetVersionList(CProfileFile& settings);

}  // namespace ostrel
