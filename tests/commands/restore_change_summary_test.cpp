#include "commands/restore_change_summary.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

struct SummaryCase {
  RestoreChanges changes;
  bool cleanup;
  const char* text;
};

// The counts a person reads: zeros left out, "file" and "files" as they
// fall, removals only with Cleanup, and a word when the counts are short
// or there are none to give.
TEST(RestoreChangeSummary, SaysWhatARestoreWouldChange) {
  const SummaryCase cases[] = {
      {{.added = 1, .replaced = 3, .unchanged = 120, .removed = 5},
       true,
       "Restore replaces 3 files, adds 1 and removes 5 that the backup "
       "lacks. 120 files stay as they are."},
      {{.added = 1, .replaced = 3, .unchanged = 120, .removed = 5},
       false,
       "Restore replaces 3 files and adds 1. 120 files stay as they are."},
      {{.added = 2, .unchanged = 1},
       false,
       "Restore adds 2 files. 1 file stays as it is."},
      {{.replaced = 1}, true, "Restore replaces 1 file."},
      {{.removed = 1}, true, "Restore removes 1 file that the backup lacks."},
      {{.unchanged = 7, .removed = 2},
       false,
       "Restore changes nothing: the project folder holds this backup as it "
       "is."},
      {{}, false, "Restore changes nothing: the backup is empty."},
      {{.added = 4, .complete = false},
       false,
       "Restore adds 4 files. Some folders could not be read, so "
       "more may change."},
      // What the preview could not count, and why where it knows.
      {{.complete = false},
       false,
       "What a restore would change could not be found out."},
      {{.complete = false, .versionMissing = true},
       true,
       "This backup is missing."},
      {{.complete = false, .formatNotPreviewed = true},
       false,
       "What a restore would change is not shown for this backup's format."},
      {{.added = 1, .replaced = 2, .cleanupRefused = true},
       true,
       "Restore with Cleanup would be refused and change nothing: the backup "
       "folder lies inside the project folder, so emptying it would delete "
       "the backups. Untick Cleanup to restore."},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DescribeRestoreChanges(c.changes, c.cleanup), c.text);
  }
}

}  // namespace
}  // namespace ostrel
