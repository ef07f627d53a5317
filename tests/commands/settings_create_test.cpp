#include <gtest/gtest.h>

#include <string>

#include "commands/settings_commands.h"
#include "platform/file_system.h"
#include "tests/projects/settings_fixture.h"

namespace ostrel::testing {
namespace {

using CreateSettingsTest = SettingsFilesTest;

// A new project: the folder is made, both files are written in the order
// the check relies on, the model is bound to them, and both dialogs open
// for the project in order; the result passes the check.
TEST_F(CreateSettingsTest, NewProjectWithBothDialogsConfirmed) {
  ActivateSite();
  m_ui.Dialog(true, StoreFormat("Site"));
  m_ui.Dialog(true, StoreExclusions());

  CreateSettingsFiles(m_model.Context(), m_model.m_active, "Site", m_backup);

  EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"), kSettingsAfterFormat);
  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"), kExclusionsSavedEmpty);
  EXPECT_EQ(DialogsShown(), "Backup Format|Site|" + m_backup +
                                "\nBackup Exclusion|Site|" + m_backup + "\n");
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            m_backup + "backupSettings.ini");
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            m_backup + "Exclusions.ini");
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "Folders");
  EXPECT_EQ(m_model.m_active.Project().m_strArchiverPath, "non");
  EXPECT_TRUE(m_ui.ScriptUsed());

  EXPECT_TRUE(CheckSettingsFiles(m_model.Context(), m_model.m_active));
  EXPECT_EQ(m_ui.Count(), 2u);  // nothing asked
}

// A cancelled dialog leaves its part of the files unwritten, and the check
// catches exactly that file.
TEST_F(CreateSettingsTest, CancelledDialogLeavesTheFileTheCheckRejects) {
  struct Case {
    const char* name;
    bool formatConfirmed;
    bool exclusionConfirmed;
    std::string settings;
    std::string exclusions;
    const char* question;
    int error;
  };
  const Case cases[] = {
      {"format cancelled", false, true, kSettingsWithoutName,
       kExclusionsSavedEmpty, kSettingsMismatchQuestion, 33},
      {"exclusion cancelled", true, false, kSettingsAfterFormat,
       kExclusionsAtCreation, kExclusionsMismatchQuestion, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    ScriptedUi ui;
    CMainModel model(tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    const std::string backup = tree.Path("bak") + "/";
    model.m_active.SetProject({"01", "Site", tree.Path("work") + "/", backup});
    ui.Dialog(c.formatConfirmed, StoreFormat("Site"));
    ui.Dialog(
        c.exclusionConfirmed, [&model](const ProjectDialogTarget& target) {
          SaveExclusions(model.m_strExclusionLines, target.backupFolder, {});
        });

    CreateSettingsFiles(model.Context(), model.m_active, "Site", backup);
    EXPECT_EQ(tree.Read("bak/backupSettings.ini"), c.settings);
    EXPECT_EQ(tree.Read("bak/Exclusions.ini"), c.exclusions);

    ui.Answer(Answer::No);
    EXPECT_EQ(
        ErrorOf([&] { CheckSettingsFiles(model.Context(), model.m_active); }),
        c.error);
    EXPECT_EQ(ui.Last().text, c.question);
    EXPECT_EQ(ui.Last().caption, "Reconfiguring...");
  }
}

// Recreating over a project's old files: backupSettings.ini keeps its lines
// (the version list and the name) with the values of creation; Exclusions.ini
// starts anew, without the old filter lines and without the lines the
// dialog last saved for another project.
TEST_F(CreateSettingsTest, RecreationKeepsVersionsButNoOldFilter) {
  const std::string versionList = "[Backup Index]\nNumber=1\n1=Old(00009)\n";
  m_tree.Make("bak/");
  m_tree.Write("bak/backupSettings.ini",
               SettingsText({.cleanup = true,
                             .format = "7-Zip",
                             .archiver = "/usr/bin/7zz",
                             .backupName = "Old",
                             .time = {"Time", "Non", "Non"},
                             .usa = true,
                             .noInterruption = false,
                             .infinity = true,
                             .shutdown = true,
                             .limit = 4,
                             .lastSlot = 2,
                             .lastNumber = 9,
                             .tail = versionList}));
  m_tree.Write("bak/Exclusions.ini",
               ".git\nnode_modules\n[Exclusions]\nDebug=1\n"
               "[Filter]\nNumberOf=1\n1=.git\n");
  m_model.m_strExclusionLines = "obj\n.tmp";
  ActivateSite();
  m_ui.Dialog(false);
  m_ui.Dialog(false);

  CreateSettingsFiles(m_model.Context(), m_model.m_active, "Site", m_backup);

  EXPECT_EQ(
      m_tree.Read("bak/backupSettings.ini"),
      SettingsText(
          {.backupName = "Old", .linkUnchanged = 1, .tail = versionList}));
  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"), kExclusionsAtCreation);
}

// Repairing a project that is not the active one touches neither the
// model's files and format nor the active project's files.
TEST_F(CreateSettingsTest, OtherProjectsFolderLeavesTheActiveProjectAlone) {
  m_tree.Make(
      "bak/backupSettings.ini=[Format]\\nAppName=7-Zip\\nPath=/usr/bin/7zz\\n\n"
      "bak/Exclusions.ini=.git\\n[Exclusions]\\nDebug=1\\n\n"
      "other/\n");
  ActivateSite();
  OpenSettingsFiles(m_model.m_active);
  const std::string before = m_tree.Describe("bak");
  const std::string other = m_tree.Path("other") + "/";
  m_ui.Dialog(true, StoreFormat("Site"));
  m_ui.Dialog(true, StoreExclusions());

  CreateSettingsFiles(m_model.Context(), m_model.m_active, "Other", other);

  EXPECT_EQ(m_tree.Describe("bak"), before);
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            m_backup + "backupSettings.ini");
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            m_backup + "Exclusions.ini");
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "7-Zip");
  EXPECT_EQ(m_model.m_active.Project().m_strArchiverPath, "\"/usr/bin/7zz\"");
  EXPECT_EQ(m_tree.Read("other/backupSettings.ini"), kSettingsAfterFormat);
  EXPECT_EQ(m_tree.Read("other/Exclusions.ini"), kExclusionsSavedEmpty);
  EXPECT_EQ(DialogsShown(), "Backup Format|Other|" + other +
                                "\nBackup Exclusion|Other|" + other + "\n");
}

// A backup folder that cannot be made fails with error 8 before any dialog
// opens, and leaves nothing behind.
TEST_F(CreateSettingsTest, FolderThatCannotBeMadeFailsBeforeTheDialogs) {
  m_tree.Make("file=x\n");
  const std::string folders[] = {
      m_tree.Path("file") + "/bak/",     // below a regular file
      m_tree.Path("missing/bak") + "/",  // two levels to make
      m_tree.Path("file") + "/",         // a file where the folder should be
      "",                                // no folder at all
  };
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(ErrorOf([&] {
                CreateSettingsFiles(m_model.Context(), m_model.m_active, "Site",
                                    folder);
              }),
              8);
  }
  EXPECT_EQ(m_ui.Count(), 0u);
  EXPECT_EQ(m_tree.Describe(), "Ostrel.ini=\nfile=x\n");
}

// A settings file that cannot be written (here a folder stands in its
// place) fails with error 50 before any dialog could seem to configure it.
TEST_F(CreateSettingsTest, FileThatCannotBeWrittenFailsBeforeTheDialogs) {
  for (const char* blocked : {"backupSettings.ini", "Exclusions.ini"}) {
    SCOPED_TRACE(blocked);
    TempTree tree;
    ScriptedUi ui;
    CMainModel model(tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    tree.Make(std::string("bak/") + blocked + "/\n");
    const std::string backup = tree.Path("bak") + "/";
    EXPECT_EQ(ErrorOf([&] {
                CreateSettingsFiles(model.Context(), model.m_active, "Site",
                                    backup);
              }),
              50);
    EXPECT_EQ(ui.Count(), 0u);
  }
}

TEST_F(CreateSettingsTest, OpenBindsTheActiveProjectsFilesAndFormat) {
  m_tree.Make(
      "bak/backupSettings.ini=[Format]\\nAppName=7-Zip\\n"
      "Path=/opt/7-Zip dir/7zz\\n\n");
  ActivateSite();
  OpenSettingsFiles(m_model.m_active);
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            m_backup + "backupSettings.ini");
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            m_backup + "Exclusions.ini");
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "7-Zip");
  EXPECT_EQ(m_model.m_active.Project().m_strArchiverPath,
            "\"/opt/7-Zip dir/7zz\"");
  EXPECT_FALSE(platform::PathExists(m_backup + "Exclusions.ini"));
}

}  // namespace
}  // namespace ostrel::testing
