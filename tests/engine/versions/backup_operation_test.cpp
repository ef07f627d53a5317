#include "engine/versions/backup_operation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/backup_current_project.h"
#include "engine/archive/archiver.h"
#include "platform/file_system.h"
#include "tests/engine/versions/backup_fixture.h"
#include "tests/support/leased_file.h"

namespace ostrel::testing {
namespace {

// The project's tree as a folder backup in exclude mode copies it: the
// "Debug" folder and ".obj" files stay behind.
constexpr char kExcludeCopy[] =
    "main.cpp=int main() {}\nreadme.txt=r\nsub/\nsub/notes.txt=n\n"
    "sub/util.cpp=u\n";

constexpr char kSettingsMissingBox[] =
    "Fatal Error...|Error #32 Fatal error project's Setting files dose not "
    "found!\n";

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++count;
  return count;
}

using BackupCurrentProjectTest = BackupTest;

TEST_F(BackupCurrentProjectTest, FolderBackupCopiesAndRecordsTheVersion) {
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);

  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1), kExcludeCopy);
  // Without a limit the "Number" key goes.
  EXPECT_EQ(Index(), "Last Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n");
  // The version's time is the copy engine's operation time, in the format
  // of the "Time" keys.
  CProfileFile settings;
  settings.SetPath(Bak() + "backupSettings.ini");
  const std::string name = settings.ReadString("Backup Index", "1");
  const std::string time = settings.ReadString(name, "Time");
  ASSERT_GT(time.size(), 22u) << time;
  EXPECT_TRUE(HasForm(time.substr(0, 12), "99/99/9999  ")) << time;
  EXPECT_TRUE(HasForm(time.substr(time.size() - 10), "  99:99:99")) << time;

  const auto setups = m_progress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].event, "Backing up");
  EXPECT_EQ(setups[0].detail, "");
  EXPECT_EQ(setups[0].stopButton, "Stop");
  EXPECT_TRUE(setups[0].stopAllowed);
  EXPECT_TRUE(setups[0].showFile);
  EXPECT_FALSE(m_progress.Showing());
}

TEST_F(BackupCurrentProjectTest, NoActiveProjectIsErrorSeven) {
  m_model.m_active.Deactivate();
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);
  EXPECT_EQ(Boxes(), "Backup...|Error #7 Project path not found!\n");
  EXPECT_EQ(m_ui.Last().owner, Owner());
  EXPECT_EQ(Versions(), "");
}

// The checks before planning, each failing on its own: nothing is
// planned, copied or recorded.
TEST_F(BackupCurrentProjectTest, ChecksFailBeforeAnythingIsWritten) {
  struct Case {
    const char* remove;
    const char* box;
  };
  const Case cases[] = {
      {"work", "Backup...|Error #7 Project path not found!\n"},
      {"bak/Exclusions.ini", kSettingsMissingBox},
      {"bak/backupSettings.ini", kSettingsMissingBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    ScriptedUi ui;
    CMainModel model(m_tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    model.m_active.SetProject({"03", "Site", Work(), Bak()});
    OpenSettingsFiles(model.m_active);
    const std::string settings = SettingsText();
    std::filesystem::remove_all(m_tree.Path(c.remove));

    BackupCurrentProject(model.Context(), *model.m_pRegistry, model.m_active);

    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().caption + "|" + ui.Last().text + "\n", c.box);
    EXPECT_EQ(ui.Last().owner, Owner());
    EXPECT_EQ(Versions(), "");
    EXPECT_TRUE(m_progress.Setups().empty());
    // Put the tree back for the next case.
    m_tree.Make("work/main.cpp=int main() {}");
    m_tree.Write("bak/backupSettings.ini", settings);
    m_tree.Write("bak/Exclusions.ini", SiteExclusions({}));
  }
}

// "Filter Type" and "Root" choose the walk: include mode copies only what
// matches, and with "On Root" only what lies in the project folder itself.
TEST_F(BackupCurrentProjectTest, IncludeModeWithAndWithoutRoot) {
  struct Case {
    int root;
    const char* tree;
  };
  const Case cases[] = {
      {1, "main.cpp=int main() {}\n"},
      {0, "main.cpp=int main() {}\nsub/\nsub/util.cpp=u\n"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    SetExclusions({.head = ".cpp", .root = c.root, .type = 1});
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(VersionTree(++number), c.tree);
  }
}

// With a limit of 3 the fourth and fifth backups take slots 1 and 2, and
// the versions they replace go only once they are complete.
TEST_F(BackupCurrentProjectTest, RotationAcrossFiveBackupsWithLimitThree) {
  SetSettings(SiteSettings(3));
  struct Step {
    const char* versions;
    const char* index;
  };
  const Step steps[] = {
      {"Site(00001)/\n",
       "Number=3\nLast Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n"},
      {"Site(00001)/\nSite(00002)/\n",
       "Number=3\nLast Bak=2\nActualNum=2\n--\nNumber=2\n1=Site(00001)\n"
       "2=Site(00002)\n"},
      {"Site(00001)/\nSite(00002)/\nSite(00003)/\n",
       "Number=3\nLast Bak=3\nActualNum=3\n--\nNumber=3\n1=Site(00001)\n"
       "2=Site(00002)\n3=Site(00003)\n"},
      {"Site(00002)/\nSite(00003)/\nSite(00004)/\n",
       "Number=3\nLast Bak=1\nActualNum=4\n--\nNumber=3\n1=Site(00004)\n"
       "2=Site(00002)\n3=Site(00003)\n"},
      {"Site(00003)/\nSite(00004)/\nSite(00005)/\n",
       "Number=3\nLast Bak=2\nActualNum=5\n--\nNumber=3\n1=Site(00004)\n"
       "2=Site(00005)\n3=Site(00003)\n"},
  };
  int run = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(++run);
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(Versions(), step.versions);
    EXPECT_EQ(Index(), step.index);
  }
  EXPECT_EQ(VersionTree(5), kExcludeCopy);
}

// Stop with a full index: the version that would have been replaced stays,
// and so does the index.
TEST_F(BackupCurrentProjectTest, StopLeavesIndexAndEarlierVersions) {
  SetSettings(SiteSettings(2));
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);
  const std::string settings = SettingsText();

  m_progress.StopAfterFiles(1);
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);

  EXPECT_EQ(Boxes(),
            "Operation stopped|Error #37 Operation is stopped by user!\n");
  EXPECT_EQ(m_ui.Last().owner, Owner());
  EXPECT_EQ(Versions(), "Site(00001)/\nSite(00002)/\n");
  EXPECT_EQ(SettingsText(), settings);
  EXPECT_FALSE(m_progress.Showing());
}

// A file that cannot be opened (another holds it) cannot be copied: the
// rest is kept and recorded, the report says what failed, and the person is
// told the backup is not whole.
TEST_F(BackupCurrentProjectTest, FailedFileIsErrorAfterRecording) {
  const testing::CLeasedFile held(m_tree.Path("work/held"), "h");
  ASSERT_TRUE(held.Held());
  SetExclusions({.report = 1, .result = 1});

  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);

  EXPECT_EQ(Boxes(),
            "Backup...|Error #23 Fatal error while copying the files.\n");
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1), kExcludeCopy);
  EXPECT_EQ(Index(), "Last Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n");
  const std::string report = m_tree.Read("bak/BakReport.log");
  EXPECT_NE(report.find("[ Failed ]"), std::string::npos);
  EXPECT_NE(report.find(m_tree.Path("work/held")), std::string::npos);
}

// Report Type and View Result, with the window's wording and owner.
TEST_F(BackupCurrentProjectTest, ReportModesAndTheFinishedMessage) {
  struct Case {
    int report;
    int result;
    std::vector<Answer> answers;
    const char* boxes;
    int reports;  // "Operation Time" entries in the report after two runs
    int shells;   // reports opened
  };
  const std::string question =
      "Backup...|Backup is finished for Site.\n"
      "Do you want to view backup report?\n";
  const Case cases[] = {
      {0, 0, {}, "", 0, 0},
      {0,
       1,
       {},
       "Backup...|Backup is finished for Site.\n"
       "Backup...|Backup is finished for Site.\n",
       0,
       0},
      {1, 0, {}, "", 1, 0},
      {2, 0, {}, "", 2, 0},
      {1, 1, {Answer::No, Answer::No}, nullptr, 1, 0},
      {2, 1, {Answer::Yes, Answer::Yes}, nullptr, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.report) + "/" + std::to_string(c.result));
    ScriptedUi ui;
    CMainModel model(m_tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    model.m_active.SetProject({"03", "Site", Work(), Bak()});
    OpenSettingsFiles(model.m_active);
    (void)std::remove(m_tree.Path("bak/BakReport.log").c_str());
    SetExclusions({.report = c.report, .result = c.result});
    for (Answer answer : c.answers) ui.Answer(answer);

    BackupCurrentProject(model.Context(), *model.m_pRegistry, model.m_active);
    BackupCurrentProject(model.Context(), *model.m_pRegistry, model.m_active);

    std::string boxes, shells;
    int shellCount = 0;
    for (const Shown& item : ui.Record()) {
      if (item.kind == ShownKind::Shell) {
        ++shellCount;
        EXPECT_EQ(item.text, Bak() + "BakReport.log");
        EXPECT_EQ(item.verb, ShellVerb::Open);
        continue;
      }
      EXPECT_EQ(item.owner, Owner());
      boxes += item.caption + "|" + item.text + "\n";
      EXPECT_EQ(item.icon, c.report == 0 ? MessageIcon::Information
                                         : MessageIcon::Question);
    }
    EXPECT_EQ(boxes, c.boxes ? std::string(c.boxes) : question + question);
    EXPECT_EQ(shellCount, c.shells);
    EXPECT_TRUE(ui.ScriptUsed());
    const std::string report =
        c.reports == 0 ? std::string() : m_tree.Read("bak/BakReport.log");
    EXPECT_EQ(Occurrences(report, "Operation Time"), c.reports);
    if (c.reports == 0) {
      EXPECT_FALSE(platform::PathExists(Bak() + "BakReport.log"));
    }
  }
}

// The window's Yes runs its own View Bak Report command, not the shell.
TEST_F(BackupCurrentProjectTest, WindowYesRunsViewReportCommand) {
  SetExclusions({.report = 1, .result = 1});
  m_ui.Answer(Answer::Yes);
  int viewed = 0;
  BackupRequest request{.title = "Site",
                        .projectFolder = Work(),
                        .backupFolder = Bak(),
                        .format = "Folders",
                        .archiver = "\"non\"",
                        .progress = {},
                        .driver = false,
                        .owner = Owner(),
                        .viewReport = [&] { ++viewed; }};
  RunBackupSteps(request, m_ui, m_progress);
  EXPECT_EQ(viewed, 1);
  EXPECT_EQ(m_ui.Count(), 1u);
  EXPECT_EQ(m_ui.Last().buttons, MessageButtons::YesNo);
}

// An exclusions file that cannot be read leaves no terms: nothing is
// copied, and the empty version folder does not stay behind.
TEST_F(BackupCurrentProjectTest, UnreadableExclusionsIsErrorTwentySeven) {
  SetSettings(
      SiteSettings(1, "Folders", "non", "[Backup Index]\nNumber=1\n1=Old\n"));
  m_tree.Make("bak/Old/a=a");
  ASSERT_EQ(std::remove(m_tree.Path("bak/Exclusions.ini").c_str()), 0);
  m_tree.Make("bak/Exclusions.ini/");
  const std::string settings = SettingsText();
  BackupRequest request;
  request.title = "Site";
  request.projectFolder = Work();
  request.backupFolder = Bak();
  request.format = "Folders";
  request.owner = Owner();
  int error = 0;
  try {
    RunBackupSteps(request, m_ui, m_progress);
  } catch (const CExcp& e) {
    error = ErrorNumber(e.m_nError);
  }
  EXPECT_EQ(error, 27);
  EXPECT_EQ(Versions(), "Exclusions.ini/\nOld/\n");
  EXPECT_EQ(SettingsText(), settings);
  EXPECT_FALSE(m_progress.Showing());
  EXPECT_EQ(m_ui.Count(), 0u);  // the caller shows the error
}

// The real 7-Zip: only the archive stays, and the archive it replaces goes.
TEST_F(BackupCurrentProjectTest, SevenZipLeavesOnlyTheArchive) {
  const auto sevenZip = FindArchiverOnPath("7-Zip");
  if (!sevenZip) GTEST_SKIP() << "no 7-Zip here";
  SetSettings(SiteSettings(1, "7-Zip", *sevenZip));
  ASSERT_EQ(m_model.m_active.Project().m_strArchiverPath,
            "\"" + *sevenZip + "\"");

  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);
  EXPECT_EQ(Versions(), "Site(00001).7z\n");
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);

  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Versions(), "Site(00002).7z\n");
  EXPECT_EQ(Index(),
            "Number=1\nLast Bak=1\nActualNum=2\n--\nNumber=1\n1=Site(00002)\n");
}

// An archiver that cannot be started: error 24, no new folder or archive,
// the index and the archive it would have replaced as they were.
TEST_F(BackupCurrentProjectTest, ArchiverThatCannotStartKeepsEverything) {
  SetSettings(SiteSettings(1, "7-Zip", m_tree.Path("missing/7zz"),
                           "[Backup Index]\nNumber=1\n1=Old\n"));
  m_tree.Write("bak/Old.7z", "old archive");
  const std::string settings = SettingsText();

  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);

  EXPECT_EQ(Boxes(),
            "Backup...|Error #24 Fatal error while compressing the files, "
            "Mostly compressor not found or not compatable.\n");
  EXPECT_EQ(Versions(), "Old.7z\n");
  EXPECT_EQ(m_tree.Read("bak/Old.7z"), "old archive");
  EXPECT_EQ(SettingsText(), settings);
  EXPECT_FALSE(m_progress.Showing());
}

// A format no archiver handles, or an archiver that is not there, fails at
// once: nothing is copied, no version folder is made, the index stays.
TEST_F(BackupCurrentProjectTest, ArchiveChecksComeBeforeTheCopy) {
  struct Case {
    const char* format;
    const char* archiver;  // below the tree when it starts with "missing"
  };
  const Case cases[] = {
      {"7-Zip", "missing/7zz"},
      {"WinRAR", "missing/rar"},
      {"7-zip ", "sh"},
      {"Zip", "sh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + std::string("|") + c.archiver);
    const std::string archiver = std::string(c.archiver).starts_with("missing")
                                     ? m_tree.Path(c.archiver)
                                     : c.archiver;
    SetSettings(SiteSettings(0, c.format, archiver));
    const std::string settings = SettingsText();
    ScriptedUi ui;
    ScriptedProgress progress;
    CMainModel model(m_tree.Path("Ostrel.ini"), ui, progress, Owner());
    model.m_active.SetProject({"03", "Site", Work(), Bak()});
    OpenSettingsFiles(model.m_active);

    BackupCurrentProject(model.Context(), *model.m_pRegistry, model.m_active);

    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().text,
              "Error #24 Fatal error while compressing the files, Mostly "
              "compressor not found or not compatable.");
    EXPECT_EQ(Versions(), "");
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_TRUE(progress.FileLines().empty());
    EXPECT_FALSE(progress.Showing());
  }

  // The same project as folders: the copy does show its files.
  SetSettings(SiteSettings(0));
  BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active);
  EXPECT_EQ(Boxes(), "");
  EXPECT_FALSE(m_progress.FileLines().empty());
}

// Counters edited by hand to values no backup writes: a limit below zero
// is no limit, counts below zero count as none, and a "Last Bak" that does
// not follow a partly filled index does not choose the slot. Every version
// the index held is still there and named unless the limit replaced it.
TEST_F(BackupCurrentProjectTest, HandEditedCountersLoseNoVersion) {
  struct Case {
    const char* what;
    SettingsFields fields;
    const char* versions;  // version folders there at the start
    int backups;
    const char* after;  // Versions()
    const char* index;  // Index()
  };
  const std::string two = "[Backup Index]\nNumber=2\n1=v1\n2=v2\n";
  const Case cases[] = {
      {"limit below zero",
       {.limit = -5, .lastSlot = 2, .lastNumber = 2, .tail = two},
       "bak/v1/\nbak/v2/",
       2,
       "Site(00003)/\nSite(00004)/\nv1/\nv2/\n",
       "Last Bak=4\nActualNum=4\n--\nNumber=4\n1=v1\n2=v2\n3=Site(00003)\n"
       "4=Site(00004)\n"},
      {"Last Bak below zero, index empty",
       {.limit = 3, .lastSlot = -7},
       "",
       4,
       "Site(00002)/\nSite(00003)/\nSite(00004)/\n",
       "Number=3\nLast Bak=1\nActualNum=4\n--\nNumber=3\n1=Site(00004)\n"
       "2=Site(00002)\n3=Site(00003)\n"},
      {"Last Bak below zero, index full",
       {.limit = 2, .lastSlot = -1, .lastNumber = 2, .tail = two},
       "bak/v1/\nbak/v2/",
       1,
       "Site(00003)/\nv2/\n",
       "Number=2\nLast Bak=1\nActualNum=3\n--\nNumber=2\n1=Site(00003)\n"
       "2=v2\n"},
      {"Last Bak past the limit, index not full",
       {.limit = 3, .lastSlot = 9, .lastNumber = 2, .tail = two},
       "bak/v1/\nbak/v2/",
       2,
       "Site(00003)/\nSite(00004)/\nv2/\n",
       "Number=3\nLast Bak=1\nActualNum=4\n--\nNumber=3\n1=Site(00004)\n"
       "2=v2\n3=Site(00003)\n"},
      {"Last Bak at the top, index not full",
       {.limit = 5, .lastSlot = INT_MAX, .lastNumber = 2, .tail = two},
       "bak/v1/\nbak/v2/",
       1,
       "Site(00003)/\nv1/\nv2/\n",
       "Number=5\nLast Bak=3\nActualNum=3\n--\nNumber=3\n1=v1\n2=v2\n"
       "3=Site(00003)\n"},
      {"Last Bak behind a partly filled index",
       {.limit = 5,
        .lastSlot = 1,
        .lastNumber = 3,
        .tail = "[Backup Index]\nNumber=3\n1=v1\n2=v2\n3=v3\n"},
       "bak/v1/\nbak/v2/\nbak/v3/",
       1,
       "Site(00004)/\nv1/\nv2/\nv3/\n",
       "Number=5\nLast Bak=4\nActualNum=4\n--\nNumber=4\n1=v1\n2=v2\n3=v3\n"
       "4=Site(00004)\n"},
      {"ActualNum below zero",
       {.lastNumber = -4},
       "",
       1,
       "Site(00001)/\n",
       "Last Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n"},
      {"index count below zero",
       {.tail = "[Backup Index]\nNumber=-2\n"},
       "",
       1,
       "Site(00001)/\n",
       "Last Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Bak());
    m_tree.Make(std::string("bak/\n") + c.versions);
    SetExclusions({});
    SetSettings(testing::SettingsText(c.fields));
    for (int run = 0; run < c.backups; ++run)
      BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                           m_model.m_active);
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(Versions(), c.after);
    EXPECT_EQ(Index(), c.index);
  }
}

// View Report: off -> offer the Backup Exclusion dialog; on -> open the
// report, or say there is none.
TEST_F(BackupCurrentProjectTest, ViewReportCases) {
  struct Case {
    const char* name;
    int report;
    bool reportFile;
    std::vector<Answer> answers;
    const char* shown;  // kind|caption|text lines
  };
  const std::string path = Bak() + "BakReport.log";
  const Case cases[] = {
      {"off, Yes",
       0,
       false,
       {Answer::Yes},
       "box|Report...|Report is not enabled for this project.\n"
       "Do you want to Enable it now?\ndialog|Backup Exclusion|Site\n"},
      {"off, No",
       0,
       true,
       {Answer::No},
       "box|Report...|Report is not enabled for this project.\n"
       "Do you want to Enable it now?\n"},
      {"on, none", 1, false, {}, "box|Report...|No report is found!\n"},
      {"on, present", 2, true, {}, "shell|BakReport.log\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    CMainModel model(m_tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    model.m_active.SetProject({"03", "Site", Work(), Bak()});
    OpenSettingsFiles(model.m_active);
    SetExclusions({.report = c.report});
    (void)std::remove(path.c_str());
    if (c.reportFile) m_tree.Write("bak/BakReport.log", "report");
    for (Answer answer : c.answers) ui.Answer(answer);
    ui.Dialog(false);

    ViewReport(model.Context(), model.m_active);

    std::string shown;
    for (const Shown& item : ui.Record()) {
      if (item.kind == ShownKind::MessageBox) {
        EXPECT_EQ(item.owner, Owner());
        EXPECT_EQ(item.icon,
                  c.report == 0 ? MessageIcon::Question : MessageIcon::Warning);
        shown += "box|" + item.caption + "|" + item.text + "\n";
      } else if (item.kind == ShownKind::ProjectDialog) {
        EXPECT_EQ(item.target.backupFolder, Bak());
        shown += "dialog|" + item.text + "|" + item.target.title + "\n";
      } else if (item.kind == ShownKind::Shell) {
        EXPECT_EQ(item.text, path);
        EXPECT_EQ(item.verb, ShellVerb::Open);
        shown += "shell|BakReport.log\n";
      }
    }
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace ostrel::testing
