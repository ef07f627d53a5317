#include "commands/change_format.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/projects/settings_fixture.h"

namespace ostrel::testing {
namespace {

class ChangeFormatTest : public SettingsFilesTest {
 protected:
  // "Site" active with sound files and a version set on its Restore button.
  void SoundSiteWithActiveVersion() {
    m_tree.Make("work/\nbak/");
    m_tree.Write("bak/backupSettings.ini", kSettingsAfterFormat);
    m_tree.Write("bak/Exclusions.ini", kExclusionsSavedEmpty);
    ActivateSite();
    m_model.m_active.m_restoreMode = RestoreMode::WithCleanup;
    m_model.m_active.SetRestoreButtonText("Restore (C) Backup (00003)");
  }

  void Run() {
    ChangeFormat(m_model.Context(), *m_model.m_pRegistry, m_model.m_active);
  }
};

// A confirmed dialog may have renamed the versions: the Restore button no
// longer offers the one it held. A cancelled one changes nothing.
TEST_F(ChangeFormatTest, ConfirmedDialogForgetsTheActiveVersion) {
  SoundSiteWithActiveVersion();
  m_ui.Dialog(false);
  Run();
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::WithCleanup);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore (C) Backup (00003)");

  m_ui.Dialog(true);
  Run();
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");

  const std::string once = "Backup Format|Site|" + m_backup + "\n";
  EXPECT_EQ(DialogsShown(), once + once);
  EXPECT_TRUE(m_ui.ScriptUsed());
}

// A deleted backup folder is offered for repair first. Declined, error 8
// shows and no dialog opens.
TEST_F(ChangeFormatTest, DeclinedRepairShowsErrorEightOnly) {
  ActivateSite();
  m_tree.Make("work/");
  m_ui.Answer(Answer::No);
  Run();
  EXPECT_EQ(DialogsShown(), "");
  EXPECT_EQ(m_ui.Count(), 2u);
  EXPECT_EQ(m_ui.Last().kind, ShownKind::MessageBox);
  EXPECT_EQ(m_ui.Last().text.rfind("Error #8 ", 0), 0u) << m_ui.Last().text;
}

// Accepted, the repair's own two dialogs are all that open.
TEST_F(ChangeFormatTest, AcceptedRepairOpensOnlyItsOwnDialogs) {
  ActivateSite();
  m_tree.Make("work/");
  m_ui.Answer(Answer::Yes);
  m_ui.Dialog(true, StoreFormat("Site"));
  m_ui.Dialog(true, StoreExclusions());
  Run();
  EXPECT_EQ(OnlyQuestion(), kFolderDeletedQuestion);
  EXPECT_EQ(DialogsShown(), "Backup Format|Site|" + m_backup +
                                "\nBackup Exclusion|Site|" + m_backup + "\n");
  EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"), kSettingsAfterFormat);
  EXPECT_TRUE(m_ui.ScriptUsed());
}

}  // namespace
}  // namespace ostrel::testing
