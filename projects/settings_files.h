// Saving the Backup Exclusion dialog's choices: "Exclusions.ini" is written
// anew (the filter lines at its head, then the sections) and the "Number Of
// Backups" keys of the "backupSettings.ini" beside it follow.
#pragma once

#include <string>

#include "projects/exclusion_settings.h"

namespace ostrel {

// What a save wrote: the head lines (empty when the filter has no lines),
// and whether every key landed.
struct SavedExclusions {
  std::string headLines;
  bool written = false;
};

// Rewrites "Exclusions.ini" in `backupFolder` (ending with "/") from
// scratch (the filter lines at its head, then "Exclusions", "Report",
// "Filter" and "Linux Presets") and updates the "Number Of Backups" keys of the
// "backupSettings.ini" beside it: the limit as typed, "Last Bak" following
// the version list, "ActualNum" kept. A limit the file cannot hold leaves
// the old one; the counters follow all the same.
SavedExclusions SaveExclusionsFile(const std::string& backupFolder,
                                   const ExclusionChoices& choices);

}  // namespace ostrel
