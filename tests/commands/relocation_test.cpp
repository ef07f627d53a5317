/*
 * Tests the two relocation commands, MoveBackupFolder and ChangeProjectPath, against a temporary
 * tree holding a two-project registry whose paths are absolute paths inside the tree. Each test
 * loads the list from that registry, selects only the first row, "Site", and scripts the folder
 * picker and any yes/no answer. Run then passes the model's context, list, registry and active
 * project to a command as the window does. The checks compare registry text, list rows, tree
 * listings, recorded dialogs and progress setups, so a refused or failed command must leave all of
 * them as they were.
 */
#include "commands/relocation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/main_model.h"
#include "projects/project_registry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScriptedProgress;
using testing::ScriptedUi;
using testing::Shown;
using testing::ShownKind;
using testing::TempTree;

// The folder picker's text, the same for both commands.
constexpr char kPrompt[] = "Please select project folder:";
// The name of the one version folder under Site's backup folder; tests use it to pick a path
// inside the backups.
constexpr char kVersion[] = "Site(00001);2024-05-01 10.00";

// Two projects: "Site" (project folder "proj", backups in D/Backups/Site
// with a version and both settings files) and "Other".
class RelocationTest : public ::testing::Test {
 protected:
  // The tree spec makes the project folder proj with a source file and a subfolder, Site's backups
  // with both settings files and one version, Other's backups and project folder, and the empty
  // targets E/Store and newproj.
  RelocationTest()
      : m_tree(std::string("proj/main.c=int main;\n"
                           "proj/sub/\n"
                           "D/Backups/Site/backupSettings.ini=[Restore Index]\n"
                           "D/Backups/Site/Exclusions.ini=[Exclusions]\n"
                           "D/Backups/Site/") +
               kVersion +
               "/main.c=int main;\n"
               "D/Backups/Other/backupSettings.ini=other\n"
               "oproj/\n"
               "E/Store/\n"
               "newproj/\n"),
        m_model(m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()) {
    // The model already names this path from the initialiser; the file has to exist before
    // LoadProjectList reads it, and afterwards only row 0 is selected.
    m_tree.Write("Ostrel.ini", RegistryText());
    LoadProjectList(*m_model.m_pRegistry, m_model.m_list);
    m_model.m_list.SelectOnly(0);
  }

  // m_window lives as long as the fixture, so every call, including the one in m_model's
  // initialiser, gives the same handle.
  WindowRef Owner() { return reinterpret_cast<WindowRef>(&m_window); }
  std::string P(const std::string& relative) const {
    return m_tree.Path(relative);
  }

  // Builds the registry text a command is expected to leave. Only Site's Name, Path and Backup
  // vary, and MBakDir stays at D/Backups/ even after a move, so equal text means the command
  // rewrote exactly those fields. With the defaults it is the starting registry.
  std::string RegistryText(const std::string& siteName = "proj",
                           const std::string& sitePath = "proj/",
                           const std::string& siteBackup = "D/Backups/Site/") {
    const std::vector<std::string> lines = {"[Project Index]",
                                            "Number=2",
                                            "MBakDir=" + P("D/Backups/"),
                                            "1=Site",
                                            "2=Other",
                                            "[Site]",
                                            "Name=" + siteName,
                                            "Path=" + P(sitePath),
                                            "Backup=" + P(siteBackup),
                                            "Delete=0",
                                            "[Other]",
                                            "Name=oproj",
                                            "Path=" + P("oproj/"),
                                            "Backup=" + P("D/Backups/Other/"),
                                            "Delete=0"};
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  // The list row expected for Site: number "01", its title, the Name value, then the absolute
  // project and backup paths.
  ProjectRow SiteRow(const std::string& folder = "proj",
                     const std::string& path = "proj/",
                     const std::string& backup = "D/Backups/Site/") const {
    return {"01", "Site", folder, P(path), P(backup)};
  }

  void Activate(const std::string& title) {
    // There are only two rows, so any title other than "Site" means Other, row 1.
    const ProjectRow row = m_model.m_list.Row(title == "Site" ? 0 : 1);
    m_model.m_active.SetProject(
        {row.number, row.title, row.projectPath, row.backupPath});
  }

  // The one message box shown after the picker, checked in full.
  void ExpectErrorBox(const std::string& text, const std::string& caption,
                      MessageIcon icon) {
    const Shown last = m_ui.Last();
    EXPECT_EQ(last.kind, ShownKind::MessageBox);
    EXPECT_EQ(last.text, text);
    EXPECT_EQ(last.caption, caption);
    EXPECT_EQ(last.icon, icon);
    EXPECT_EQ(last.buttons, MessageButtons::Ok);
    EXPECT_EQ(last.owner, Owner());
  }

  // Either command, given as the window gives it.
  using Command = decltype(&ChangeProjectPath);
  // Both commands share ChangeProjectPath's signature, so Command can hold either one, and so can
  // the case tables below.
  void Run(Command command) {
    command(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
            m_model.m_active);
  }

  TempTree m_tree;
  int m_window = 0;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CMainModel m_model;
};

TEST_F(RelocationTest, MoveTakesVersionsAndSettingsIntoTheTarget) {
  // Listing taken before the move, compared afterwards with the listing at the new place.
  const std::string backups = m_tree.Describe("D/Backups/Site");
  m_ui.Pick(P("E/Store"));
  Run(MoveBackupFolder);

  // The project folder is called "proj": the new folder keeps the old
  // backup folder's own name.
  EXPECT_EQ(m_tree.Describe("E/Store/Site"), backups);
  // Only Other's folder remains under D/Backups: after the copy, Site's old folder was deleted.
  EXPECT_EQ(m_tree.Describe("D/Backups"),
            "Other/\nOther/backupSettings.ini=other\n");
  EXPECT_EQ(m_tree.Read("Ostrel.ini"),
            RegistryText("proj", "proj/", "E/Store/Site/"));
  EXPECT_EQ(m_model.m_list.Row(0), SiteRow("proj", "proj/", "E/Store/Site/"));

  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, ShownKind::FolderPicker);
  EXPECT_EQ(shown[0].text, kPrompt);
  EXPECT_EQ(shown[0].owner, Owner());
  // The picker opens where the backup folder lies now.
  EXPECT_EQ(shown[0].startFolder, P("D/Backups/"));
  // The copy shows that it runs, without a Stop that would leave half a
  // folder, and the progress is gone before the command ends.
  const std::vector<ProgressSetup> setups = m_progress.Setups();
  // One progress session, named "Moving" with the project's title, with Stop disabled and closed
  // once.
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].event, "Moving");
  EXPECT_EQ(setups[0].detail, "Site");
  EXPECT_FALSE(setups[0].stopAllowed);
  EXPECT_EQ(m_progress.Closes(), 1);
}

TEST_F(RelocationTest, MoveIntoTheRootOfAPickedFolderWithSlash) {
  // A trailing slash on the pick gives the same target as without one.
  m_ui.Pick(P("E/Store/"));
  Run(MoveBackupFolder);
  EXPECT_EQ(m_model.m_list.Row(0).backupPath, P("E/Store/Site/"));
  // Describe of a folder that no longer exists yields empty text.
  EXPECT_TRUE(m_tree.Describe("D/Backups/Site").empty());
}

// Every refused target leaves disk, registry and list as they were. Links
// and other spellings of a folder are caught as the folder itself.
TEST_F(RelocationTest, MoveRefusesTargetsThatOverlap) {
  m_tree.Make(
      "SiteLink -> D/Backups/Site\nDLink -> D\nProjLink -> proj\n"
      "E/Site/work/\n");
  struct Case {
    const char* target;
    const char* project;  // the Site row's project path
    const char* backup;   // the Site row's backup path
    int error;
    const char* text;
  };
  const char* k40 =
      "Error #40 New path cannot be same or contained in the old one!";
  const char* k41 =
      "Error #41 New path cannot be same or contained in the project folder!";
  const char* site = "D/Backups/Site/";
  // Each case places Site's project and backup paths in its row, then picks a target. The 40 cases
  // put the target at or inside the old backup folder, reached directly, through SiteLink, through
  // a DLink spelling of the backup path, or through "..". The 41 cases put it at or inside the
  // project folder, or make the project folder lie inside the new backup folder.
  const Case cases[] = {
      {"D/Backups/Site", "proj/", site, 40, k40},
      {"D/Backups/Site/Site(00001);2024-05-01 10.00", "proj/", site, 40, k40},
      {"SiteLink", "proj/", site, 40, k40},
      {"D/Backups/Site", "proj/", "DLink/Backups/Site/", 40, k40},
      {"D/Backups/../Backups/Site/", "proj/", site, 40, k40},
      // Its new place would be where it is now.
      {"D/Backups", "proj/", site, 40, k40},
      {"proj", "proj/", site, 41, k41},
      {"proj/sub", "proj/", site, 41, k41},
      {"proj/sub", "ProjLink/", site, 41, k41},
      // The project folder would lie inside the new backup folder.
      {"E", "E/Site/work/", site, 41, k41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " " + c.project + " " + c.backup);
    // Only the list row changes, not the registry file; the refusals follow these paths, so the
    // command reads them from the list row.
    ProjectRow row = SiteRow("work", c.project, c.backup);
    m_model.m_list.UpdateRow(0, row);
    // A snapshot taken per case, so each refusal is checked against the tree just before it ran.
    const std::string before = m_tree.Describe();
    m_ui.Pick(P(c.target));
    Run(MoveBackupFolder);
    ExpectErrorBox(c.text, "Move", MessageIcon::Warning);
    EXPECT_EQ(m_tree.Describe(), before);
    EXPECT_EQ(m_model.m_list.Row(0), row);
  }
}

TEST_F(RelocationTest, MoveOntoAnExistingFolderChangesNothing) {
  // A Site folder already sits at the target; the move is refused instead of merging into it, and
  // keep.txt survives.
  m_tree.Make("E/Store/Site/keep.txt=someone else's\n");
  const std::string before = m_tree.Describe();
  m_ui.Pick(P("E/Store"));
  Run(MoveBackupFolder);

  ExpectErrorBox("Error #39 Fatal error while copying backup folders!",
                 "Fatal Error...", MessageIcon::Error);
  EXPECT_EQ(m_tree.Describe(), before);
  EXPECT_EQ(m_model.m_list.Row(0), SiteRow());
  EXPECT_EQ(m_progress.Closes(), 1) << "the failure left the progress up";
}

// When the registry cannot take the new folder, the copy is removed and
// the old folder, which the registry still names, stays whole.
TEST_F(RelocationTest, MoveKeepsTheOldFolderWhenTheRegistryCannotBeWritten) {
  const std::string before = m_tree.Describe("D");
  ::unlink(P("Ostrel.ini").c_str());
  m_tree.Make("Ostrel.ini/");
  m_ui.Pick(P("E/Store"));
  Run(MoveBackupFolder);

  ExpectErrorBox("Error #39 Fatal error while copying backup folders!",
                 "Fatal Error...", MessageIcon::Error);
  EXPECT_EQ(m_tree.Describe("D"), before);
  // The copy made under E/Store was removed again.
  EXPECT_EQ(m_tree.Describe("E/Store"), "");
  EXPECT_EQ(m_model.m_list.Row(0), SiteRow());
}

TEST_F(RelocationTest, MoveReportsAnOldFolderThatCannotBeDeleted) {
  // Root could delete despite the mode, so the failure this test needs would never happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root deletes from read-only folders";
  // Mode 0555 on the parent still lets the copy run but blocks removing Site from D/Backups; the
  // mode is put back right after the run.
  ASSERT_EQ(::chmod(P("D/Backups").c_str(), 0555), 0);
  m_ui.Pick(P("E/Store"));
  Run(MoveBackupFolder);
  ::chmod(P("D/Backups").c_str(), 0755);

  ExpectErrorBox(
      "Error #31 Fatal error while deleting backup folder.\n"
      "Backup folder can't be deleted try to delete it manually!",
      "Deleting...", MessageIcon::Error);
  // The registry already names the complete copy.
  EXPECT_EQ(m_model.m_list.Row(0).backupPath, P("E/Store/Site/"));
  EXPECT_EQ(m_tree.Read("Ostrel.ini"),
            RegistryText("proj", "proj/", "E/Store/Site/"));
  // The version's file arrived at the new place intact.
  EXPECT_EQ(m_tree.Read("E/Store/Site/" + std::string(kVersion) + "/main.c"),
            "int main;");
}

TEST_F(RelocationTest, MissingOldFolderMovesOnlyTheEntryWhenAllowed) {
  m_tree.Write("Ostrel.ini", RegistryText("proj", "proj/", "D/Gone/"));
  // Both the registry and the list name a backup folder that does not exist, so the command first
  // asks whether to move anyway.
  m_model.m_list.UpdateRow(0, SiteRow("proj", "proj/", "D/Gone/"));
  // The Yes answer is queued before the pick; the record shows the question was asked before the
  // picker opened.
  m_ui.Answer(Answer::Yes);
  m_ui.Pick(P("E/Store"));
  Run(MoveBackupFolder);

  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text,
            "Backup folder cannot be found, do you want to move it any way");
  EXPECT_EQ(shown[0].caption, "Move Backup Folder");
  EXPECT_EQ(shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(shown[1].kind, ShownKind::FolderPicker);
  // The new backup path is the picked folder plus the old folder's own name, Gone, although
  // nothing was copied.
  EXPECT_EQ(m_tree.Read("Ostrel.ini"),
            RegistryText("proj", "proj/", "E/Store/Gone/"));
  EXPECT_EQ(m_model.m_list.Row(0).backupPath, P("E/Store/Gone/"));
  // No folder was created under E/Store.
  EXPECT_EQ(m_tree.Describe("E/Store"), "");
}

TEST_F(RelocationTest, MissingOldFolderDeclinedStopsBeforeThePicker) {
  m_model.m_list.UpdateRow(0, SiteRow("proj", "proj/", "D/Gone/"));
  // With No, the command stops with error 8, and the two dialogs shown are the question and the
  // error box, never the picker.
  m_ui.Answer(Answer::No);
  Run(MoveBackupFolder);

  ExpectErrorBox("Error #8 Backup path not found!", "Fatal Error...",
                 MessageIcon::Error);
  EXPECT_EQ(m_ui.Count(), 2u);
  EXPECT_EQ(m_model.m_list.Row(0).backupPath, P("D/Gone/"));
}

TEST_F(RelocationTest, ChangePathRewritesNameAndPathOnly) {
  // Listings of the backups and the project folder; changing the path must move no files.
  const std::string before = m_tree.Describe("D") + m_tree.Describe("proj");
  m_ui.Pick(P("newproj"));
  Run(ChangeProjectPath);

  // Only Site's Name and Path change; its backup path keeps the default.
  EXPECT_EQ(m_tree.Read("Ostrel.ini"), RegistryText("newproj", "newproj/"));
  EXPECT_EQ(m_model.m_list.Row(0), SiteRow("newproj", "newproj/"));
  EXPECT_EQ(m_model.m_list.Row(1).projectPath, P("oproj/"));
  // Nothing on disk moved.
  EXPECT_EQ(m_tree.Describe("D") + m_tree.Describe("proj"), before);
  EXPECT_EQ(m_tree.Describe("newproj"), "");
  ASSERT_EQ(m_ui.Count(), 1u);
  EXPECT_EQ(m_ui.Last().text, kPrompt);
  // The picker opens at the current project folder.
  EXPECT_EQ(m_ui.Last().startFolder, P("proj/"));
}

TEST_F(RelocationTest, ChangePathRefusesOverlappingFolders) {
  const char* k40 =
      "Error #40 New path cannot be same or contained in the old one!";
  const char* k42 = "Error #42 Project path can't be same as Backup path!";
  struct Case {
    const char* target;
    int error;
    const char* text;
    const char* caption;
  };
  // Targets at or inside the project folder, directly or through ProjLink, give error 40 under the
  // caption "Move". Targets at or inside Site's backups, or their parent D/Backups, give error 42
  // under the command's own caption.
  const Case cases[] = {
      {"proj", 40, k40, "Move"},
      {"proj/sub", 40, k40, "Move"},
      {"ProjLink", 40, k40, "Move"},
      {"D/Backups/Site", 42, k42, "Change Project Path"},
      {"SiteLink", 42, k42, "Change Project Path"},
      {"D/Backups/Site/Site(00001);2024-05-01 10.00", 42, k42,
       "Change Project Path"},
      // Each backup would copy the backups into themselves.
      {"D/Backups", 42, k42, "Change Project Path"},
  };
  // The links are made once, before the loop, and each case resolves through them.
  m_tree.Make("ProjLink -> proj\nSiteLink -> D/Backups/Site\n");
  const std::string registry = m_tree.Read("Ostrel.ini");
  // The cases share one fixture, and each refusal must leave both the list row and the registry
  // text exactly as they started.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    m_ui.Pick(P(c.target));
    Run(ChangeProjectPath);
    ExpectErrorBox(c.text, c.caption, MessageIcon::Warning);
    EXPECT_EQ(m_model.m_list.Row(0), SiteRow());
    EXPECT_EQ(m_tree.Read("Ostrel.ini"), registry);
  }
}

TEST_F(RelocationTest, CancelledPickerChangesNothing) {
  const std::string before = m_tree.Describe();
  // Each command shows only its picker and then stops, hence the count of two.
  for (auto command : {ChangeProjectPath, MoveBackupFolder}) {
    m_ui.Pick(std::nullopt);
    Run(command);
  }
  EXPECT_EQ(m_ui.Count(), 2u);
  EXPECT_EQ(m_tree.Describe(), before);
  EXPECT_EQ(m_model.m_list.Row(0), SiteRow());
}

// Only error 35 has no caption of its own; each command gives its own.
TEST_F(RelocationTest, SelectionErrorsUseTheCommandsCaption) {
  struct Case {
    Command command;
    const char* caption;
  };
  const Case cases[] = {{ChangeProjectPath, "Change Project Path..."},
                        {MoveBackupFolder, "Move backup Folder"}};
  // Two selected rows give error 35 under the command's caption; no selection gives error 5 under
  // "Selection...". Neither opens a picker.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    m_model.m_list.SetSelected(0, true);
    m_model.m_list.SetSelected(1, true);
    Run(c.command);
    ExpectErrorBox("Error #35 Multi selection is not allowed.", c.caption,
                   MessageIcon::Warning);

    m_model.m_list.SetSelected(0, false);
    m_model.m_list.SetSelected(1, false);
    Run(c.command);
    ExpectErrorBox("Error #5 Please select a project to open!", "Selection...",
                   MessageIcon::Error);
  }
  // Four runs and four dialogs: only the error boxes were shown.
  EXPECT_EQ(m_ui.Count(), 4u);
}

// Relocating the active project leaves none active; relocating another one
// keeps it, with both commands.
TEST_F(RelocationTest, OnlyTheRelocatedProjectStopsBeingActive) {
  struct Case {
    const char* active;
    Command command;
    const char* target;
    bool stillActive;
  };
  // The selection stays on Site throughout, so every case relocates Site and only the active
  // project varies. The cases run in order on one tree, so the second move starts from where the
  // first one left Site's backups.
  const Case cases[] = {
      {"Site", MoveBackupFolder, "E/Store", false},
      {"Other", MoveBackupFolder, "E", true},
      {"Site", ChangeProjectPath, "newproj", false},
      {"Other", ChangeProjectPath, "oproj", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.active) + " " + c.target);
    Activate(c.active);
    // A non-default restore mode shows whether the command reset it: it becomes NoVersion when the
    // active project is cleared, and is kept otherwise.
    m_model.m_active.m_restoreMode = RestoreMode::WithCleanup;
    m_ui.Pick(P(c.target));
    Run(c.command);
    EXPECT_EQ(m_model.m_active.Project().IsActive(), c.stillActive);
    if (c.stillActive) {
      EXPECT_EQ(m_model.m_active.Project().m_strTitle, c.active);
      EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::WithCleanup);
    } else {
      EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
    }
  }
}

}  // namespace
}  // namespace ostrel
