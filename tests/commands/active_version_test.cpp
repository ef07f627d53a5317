/*
 * Tests two things. RestoreButtonLabel builds the Restore button's text from a version name: it
 * takes the part from the first "(" to the last ")", but only when such a ")" follows it, and
 * prefixes "Restore (C) Backup " or "Restore Backup " by the cleanup flag. SetActiveVersion
 * records a chosen version on the model's active project, with its restore mode, source, target
 * and command, and raises the observer's change notice.
 */
#include "commands/active_version.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {
namespace {

// One row: the version name, the cleanup flag and the exact label expected for them.
struct LabelCase {
  const char* name;
  bool cleanup;
  const char* label;
};

TEST(RestoreButtonLabelTest, NamesTheVersionByItsParenthesisedPart) {
  const LabelCase cases[] = {
      {"Site(00003);25-12-2009;14-30", true, "Restore (C) Backup (00003)"},
      {"Site(00003);25-12-2009;14-30", false, "Restore Backup (00003)"},
      // From the first "(" to the last ")".
      {"a(1)b(2)c", false, "Restore Backup (1)b(2)"},
      // No "(": the part starts at the front.
      {"Site00003)x", false, "Restore Backup Site00003)"},
      // No ")": no part at all.
      {"Site(00003", true, "Restore (C) Backup "},
      {"plain", false, "Restore Backup "},
      // A ")" only before the "(" closes nothing.
      {"a)b(c", false, "Restore Backup "},
      {"x)(", true, "Restore (C) Backup "},
      // One ")" after the "(" still counts, whatever lies before it.
      {"a)b(c)", false, "Restore Backup (c)"},
      {"", false, "Restore Backup "},
  };
  // The name is streamed into each failure message so a failing row can be told apart from the
  // others.
  for (const LabelCase& c : cases)
    EXPECT_EQ(RestoreButtonLabel(c.name, c.cleanup), c.label) << c.name;
}

// Counts OnActiveProjectChanged calls so the test can see that SetActiveVersion raised at least
// one notice.
class CountingObserver : public MainModelObserver {
 public:
  void OnActiveProjectChanged() override { ++m_nChanges; }
  int m_nChanges = 0;
};

class SetActiveVersionTest : public BackupTest {};

TEST_F(SetActiveVersionTest, RecordsTheVersionForTheRestoreButton) {
  CountingObserver observer;
  m_model.SetObserver(&observer);
  for (const bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup);
    // Taken inside the loop because the second pass starts from the first pass's count, so
    // EXPECT_GT below checks only this pass's calls.
    const int changes = observer.m_nChanges;
    SetActiveVersion(m_model.m_active, "Site(00007);01-02-2026;10-07", cleanup,
                     "7zz x ...");
    EXPECT_EQ(m_model.m_active.m_restoreMode,
              cleanup ? RestoreMode::WithCleanup : RestoreMode::WithoutCleanup);
    const ActiveVersion version = m_model.m_active.Version();
    // The source is the backup folder joined with the version name, and the target is the work
    // folder.
    EXPECT_EQ(version.m_strRestoreSource,
              Bak() + "Site(00007);01-02-2026;10-07");
    EXPECT_EQ(version.m_strRestoreTarget, Work());
    EXPECT_EQ(version.m_strRestoreCommand, "7zz x ...");
    EXPECT_EQ(
        m_model.m_active.RestoreButtonText(),
        cleanup ? "Restore (C) Backup (00007)" : "Restore Backup (00007)");
    EXPECT_GT(observer.m_nChanges, changes);
  }
  // Detached before the local observer goes out of scope, so the model keeps no pointer to it.
  m_model.SetObserver(nullptr);
}

}  // namespace
}  // namespace ostrel::testing
