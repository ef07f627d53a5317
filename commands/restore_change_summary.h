// The Restore dialog's line of changes: what restoring the selected
// version would do to the project folder, in words, before it runs.
//
// "Restore replaces 3 files and adds 1. 120 files stay as they are." and,
// with Cleanup, "... and removes 5 that the backup lacks." Counts are files
// (links and other non-folders included); a count of 0 is left out, and a
// restore that changes nothing says so. Counts that some folder kept back
// are followed by a word that more may change (the line has room for two
// lines, so it stays on them); when nothing could be counted at all, the line
// says that instead, and why where the preview knows: the backup is
// missing, its format is not read before a restore, or Cleanup would be
// refused because the backup folder lies in the project folder.
#pragma once

#include <string>

#include "engine/versions/restore_preview.h"

namespace ostrel {

// While the comparison runs.
inline constexpr char kChangesComparing[] =
    "Comparing the backup with the project folder...";
// With no row selected.
inline constexpr char kChangesNoSelection[] =
    "Select a backup to see what restoring it would change.";

std::string DescribeRestoreChanges(const RestoreChanges& changes, bool cleanup);

}  // namespace ostrel
