/*
 * Runs NewProject and AddExistingProject against a CMainModel built over a temporary tree whose
 * "Ostrel.ini" serves as the registry, with a scripted UI and progress standing for the person.
 * Each test scripts the dialog results and yes/no answers in advance, passes a target of title,
 * project folder and backup folder, then checks the registry text line by line, the list rows, the
 * active project with its bound settings files, and each box or dialog shown. Most tests first
 * activate another project, so a failing command is seen to leave no project active rather than
 * the old one.
 */
#include "commands/project_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "commands/main_model.h"
#include "projects/project_registry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScriptedProgress;
using testing::ScriptedUi;
using testing::Shown;
using testing::ShownKind;
using testing::TempTree;

// A backupSettings.ini and an Exclusions.ini that pass the settings check.
const std::string kGoodSettings =
    testing::SettingsText({.format = "7-Zip", .archiver = "/usr/bin/7zz"});
constexpr char kGoodExclusions[] =
    "[Exclusions]\nDebug=0\n[Report]\nType=0\n[Filter]\nType=0\n";

class ProjectCommandsTest : public ::testing::Test {
 protected:
  // The tree starts with proj/a.txt and empty other/, Backups/ and OldBak/ folders; no OtherBak/
  // exists. m_model receives m_ui, m_progress and m_window's address, which works only because
  // those members are declared, and so constructed, before it.
  ProjectCommandsTest()
      : m_tree("proj/a.txt=x\nother/\nBackups/\nOldBak/\n"),
        m_model(m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()) {}

  // Only the identity of this value matters: tests compare each shown item's owner with it, and
  // nothing here reads through it.
  WindowRef Owner() { return reinterpret_cast<WindowRef>(&m_window); }
  std::string P(const std::string& relative) const {
    return m_tree.Path(relative);
  }

  // A project that was active before the command, with its files bound.
  void ActivateOther() {
    // OtherBak/ is never made; the assert only proves the settings binding moved to it, so later
    // checks can tell a rebinding from a leftover.
    m_model.m_active.SetProject({"07", "Other", P("other/"), P("OtherBak/")});
    ASSERT_EQ(m_model.m_active.Settings().GetPath(),
              P("OtherBak/backupSettings.ini"));
  }

  void PutGoodSettingsFiles(const std::string& folder) {
    m_tree.Write(folder + "/backupSettings.ini", kGoodSettings);
    m_tree.Write(folder + "/Exclusions.ini", kGoodExclusions);
  }

  std::string Registry() const { return m_tree.Read("Ostrel.ini"); }

  // The lines of a file, each ended by a line feed.
  static std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  TempTree m_tree;
  int m_window = 0;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CMainModel m_model;
};

TEST_F(ProjectCommandsTest, NewProjectRegistersCreatesAndActivates) {
  ActivateOther();
  m_ui.Dialog(true);
  m_ui.Dialog(true);
  NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, {"Site", P("proj"), P("Backups/Site")});

  // Both folder paths are stored with a closing "/", "Name" is the project folder's last
  // component, and "MBakDir" is the backup folder's parent: P("Backups/Site") gives P("Backups/")
  // there. The index holds the one title under key "1".
  EXPECT_EQ(Registry(),
            Lines({"[Project Index]", "Number=1", "MBakDir=" + P("Backups/"),
                   "1=Site", "[Site]", "Name=proj", "Path=" + P("proj/"),
                   "Backup=" + P("Backups/Site/"), "Delete=0"}));
  ASSERT_EQ(m_model.m_list.Count(), 1);
  EXPECT_EQ(m_model.m_list.Row(0),
            (ProjectRow{"01", "Site", "proj", P("proj/"), P("Backups/Site/")}));

  const ActiveProject active = m_model.m_active.Project();
  EXPECT_EQ(active.m_strNumber, "01");
  EXPECT_EQ(active.m_strTitle, "Site");
  EXPECT_EQ(active.m_strProjectPath, P("proj/"));
  EXPECT_EQ(active.m_strBackupPath, P("Backups/Site/"));

  // The backup folder was made with both files, and the model uses them.
  EXPECT_EQ(m_tree.Read("Backups/Site/backupSettings.ini")
                .rfind("[Restore Index]\nCleanup=0\n[Format]\n", 0),
            0u);
  EXPECT_EQ(m_tree.Read("Backups/Site/Exclusions.ini").rfind("[Exclusions]", 0),
            0u);
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            P("Backups/Site/backupSettings.ini"));
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            P("Backups/Site/Exclusions.ini"));
  // The format is read from the settings just made, which give "Folders".
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "Folders");

  // Both configuration dialogs ran for the new project, over the window.
  const std::vector<Shown> shown = m_ui.Record();
  // Exactly two items were shown, both project dialogs for the new target; ScriptUsed then checks
  // that each scripted result was taken.
  ASSERT_EQ(shown.size(), 2u);
  for (const Shown& s : shown) {
    EXPECT_EQ(s.kind, ShownKind::ProjectDialog);
    EXPECT_EQ(s.owner, Owner());
    EXPECT_EQ(s.target.title, "Site");
    EXPECT_EQ(s.target.backupFolder, P("Backups/Site/"));
  }
  EXPECT_TRUE(m_ui.ScriptUsed());
}

// The number text is the inserted row's, padded for the count before the
// append, and "MBakDir" follows the latest New Project.
TEST_F(ProjectCommandsTest, SecondNewProjectTakesTheNextNumber) {
  // Both dialogs are cancelled each time. Store/ is made so the second backup folder's parent
  // exists; the second project still becomes active with number "02", takes index key "2", and
  // "MBakDir" moves to Store/.
  m_ui.Dialog(false);
  m_ui.Dialog(false);
  NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, {"First", P("proj"), P("Backups/First")});
  m_tree.Make("Store/");
  m_ui.Dialog(false);
  m_ui.Dialog(false);
  NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, {"Second", P("other"), P("Store/Second")});

  EXPECT_EQ(m_model.m_active.Project().m_strNumber, "02");
  EXPECT_EQ(m_model.m_list.Row(1).title, "Second");
  EXPECT_EQ(m_model.m_pRegistry->ReadString("Project Index", "MBakDir"),
            P("Store/"));
  EXPECT_EQ(m_model.m_pRegistry->ReadString("Project Index", "2"), "Second");
}

// A backup folder that cannot be made (its parent went away after the
// dialog) is reported; the project stays listed but is not active.
TEST_F(ProjectCommandsTest, NewProjectWhoseFolderCannotBeMadeIsReported) {
  ActivateOther();
  // gone/ does not exist, so the backup folder cannot be made. The registry still keeps the backup
  // path with its closing "/", and an empty description of "gone" shows nothing was made there.
  NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, {"Site", P("proj"), P("gone/Site")});

  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  EXPECT_EQ(m_model.m_list.Count(), 1);
  EXPECT_EQ(m_model.m_pRegistry->ReadString("Site", "Backup"), P("gone/Site/"));
  const Shown last = m_ui.Last();
  EXPECT_EQ(last.kind, ShownKind::MessageBox);
  EXPECT_EQ(last.text, "Error #8 Backup path not found!");
  EXPECT_EQ(last.owner, Owner());
  EXPECT_EQ(m_tree.Describe("gone"), "");
}

// A project the registry did not take would be gone at the next start: it
// is not listed, not active, and nothing is made for it.
TEST_F(ProjectCommandsTest, ProjectTheRegistryDidNotTakeIsNotListed) {
  // A directory in place of Ostrel.ini makes each registry write fail. Both commands run in turn
  // on the same model; after each, the list is still empty and NextNumber still 1, so the refused
  // project used up no number, and the last box starts with "Error #50 ".
  std::filesystem::remove(P("Ostrel.ini"));
  m_tree.Make("Ostrel.ini/");
  for (bool add : {false, true}) {
    SCOPED_TRACE(add);
    ActivateOther();
    if (add) {
      PutGoodSettingsFiles("OldBak");
      AddExistingProject(m_model.Context(), m_model.m_list,
                         *m_model.m_pRegistry, m_model.m_active,
                         {"Site", P("proj"), P("OldBak")});
    } else {
      NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                 m_model.m_active, {"Site", P("proj"), P("Backups/Site")});
    }
    EXPECT_FALSE(m_model.m_active.Project().IsActive());
    EXPECT_EQ(m_model.m_list.Count(), 0);
    EXPECT_EQ(m_model.m_list.NextNumber(), 1);
    EXPECT_EQ(m_ui.Last().text.rfind("Error #50 ", 0), 0u) << m_ui.Last().text;
    EXPECT_EQ(m_tree.Describe("Backups"), "");
  }
}

TEST_F(ProjectCommandsTest, AddExistingDeclinedLeavesItListedButInactive) {
  ActivateOther();
  // OldBak/ has no settings files, so the command asks whether to recreate them; No leads to the
  // #32 box owned by the window, and OldBak/ stays empty.
  m_ui.Answer(Answer::No);
  AddExistingProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                     m_model.m_active, {"Site", P("proj"), P("OldBak")});

  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text,
            "The project's Setting files dose not found!\n"
            "Do you want to create them and reconfigure this project");
  EXPECT_EQ(shown[1].kind, ShownKind::MessageBox);
  EXPECT_EQ(shown[1].caption, "Fatal Error...");
  EXPECT_EQ(shown[1].text,
            "Error #32 Fatal error project's Setting files dose not found!");
  EXPECT_EQ(shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(shown[1].owner, Owner());

  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  ASSERT_EQ(m_model.m_list.Count(), 1);
  EXPECT_EQ(m_model.m_list.Row(0),
            (ProjectRow{"01", "Site", "proj", P("proj/"), P("OldBak/")}));
  // Registered without touching "MBakDir", which only New Project sets.
  EXPECT_EQ(Registry(), Lines({"[Project Index]", "Number=1", "1=Site",
                               "[Site]", "Name=proj", "Path=" + P("proj/"),
                               "Backup=" + P("OldBak/"), "Delete=0"}));
  EXPECT_EQ(m_tree.Describe("OldBak"), "");
}

TEST_F(ProjectCommandsTest, AddExistingWithGoodFilesOpensThem) {
  ActivateOther();
  PutGoodSettingsFiles("OldBak");
  AddExistingProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                     m_model.m_active, {"Site", P("proj"), P("OldBak")});

  // Good files need neither question nor dialog, so nothing is shown at all.
  EXPECT_EQ(m_ui.Count(), 0u);
  const ActiveProject active = m_model.m_active.Project();
  EXPECT_EQ(active.m_strNumber, "01");
  EXPECT_EQ(active.m_strTitle, "Site");
  EXPECT_EQ(active.m_strBackupPath, P("OldBak/"));
  // Bound to this project's files, not the previously active project's.
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            P("OldBak/backupSettings.ini"));
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            P("OldBak/Exclusions.ini"));
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "7-Zip");
  // The archiver path read from the settings is held in double quotes.
  EXPECT_EQ(m_model.m_active.Project().m_strArchiverPath, "\"/usr/bin/7zz\"");
  // The files it found are kept as they are.
  EXPECT_EQ(m_tree.Read("OldBak/backupSettings.ini"), kGoodSettings);
}

TEST_F(ProjectCommandsTest, AddExistingAcceptingTheRepairKeepsItActive) {
  ActivateOther();
  // Yes to the repair question, then both configuration dialogs accept; the recreated settings
  // give "Folders" both in the file and in the model.
  m_ui.Answer(Answer::Yes);
  m_ui.Dialog(true);
  m_ui.Dialog(true);
  AddExistingProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                     m_model.m_active, {"Site", P("proj"), P("OldBak")});

  EXPECT_EQ(m_model.m_active.Project().m_strBackupPath, P("OldBak/"));
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            P("OldBak/backupSettings.ini"));
  EXPECT_EQ(m_model.m_active.Settings().Load().FormatName(), "Folders");
  EXPECT_EQ(m_model.m_active.Project().m_strFormatName, "Folders");
  EXPECT_TRUE(m_ui.ScriptUsed());
}

}  // namespace
}  // namespace ostrel
