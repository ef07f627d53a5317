#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "commands/exclusion_dialog_rules.h"
#include "commands/settings_commands.h"
#include "tests/projects/settings_fixture.h"
#include "tests/support/unprivileged_process.h"

namespace ostrel::testing {
namespace {

using ExclusionsFileTest = SettingsFilesTest;

constexpr char kDebugTerms[] =
    ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n"
    ".ilk\nBuildLog.htm";
constexpr char kUpgradeTerms[] = "_UpgradeReport_Files\nUpgradeLog.XML";
constexpr char kNoLinuxPresets[] =
    "[Linux Presets]\nObjects=0\nBuild=0\nRust=0\nPython=0\nNode=0\n"
    "Caches=0\n";

// A file left by an earlier save with more terms and other presets: none
// of it may survive the next save.
constexpr char kOldExclusions[] =
    ".old\n[Exclusions]\nDebug=1\nEXE=1\nExist=1\n[Report]\nType=1\n"
    "[Filter]\nType=1\nNumberOf=5\n1=a\n2=b\n3=c\n4=d\n5=e\n";

ExclusionChoices Choices(bool include, std::string filter) {
  ExclusionChoices choices;
  choices.include = include;
  choices.filter = std::move(filter);
  return choices;
}

// Each save rewrites the whole file: filter lines (the six presets' terms,
// then the Linux ones, both in exclude mode only, then the typed terms),
// then "Exclusions", "Report", "Filter" and, in exclude mode, "Linux
// Presets".
TEST_F(ExclusionsFileTest, SaveWritesTheWholeFile) {
  struct Case {
    const char* name;
    ExclusionChoices choices;
    std::string file;
    const char* lines;  // m_strExclusionLines afterwards
  };
  ExclusionChoices full = Choices(false, "obj|.tmp");
  full.presets = {kDebugTerms, "", "", kUpgradeTerms, "", ".dll"};
  full.linuxPresets = {".o\n.a", "", "target", "", "", ".cache"};
  full.report = 2;
  full.root = true;
  full.result = true;
  ExclusionChoices presetsOnly = Choices(false, "");
  presetsOnly.presets[1] = ".ncb";
  ExclusionChoices linuxOnly = Choices(false, "");
  linuxOnly.linuxPresets[3] = "__pycache__\n.pyc";
  ExclusionChoices includeWithPresets = Choices(true, "src");
  includeWithPresets.presets[0] = kDebugTerms;
  includeWithPresets.linuxPresets[4] = "node_modules";
  includeWithPresets.root = true;

  const Case cases[] = {
      {"include with typed terms", Choices(true, ".txt|Dialog|.dat"),
       ".txt\nDialog\n.dat\n"
       "[Exclusions]\nExist=0\n"
       "[Report]\nType=0\n"
       "[Filter]\nResult=0\nRoot=0\nType=1\n"
       "NumberOf=3\n1=*.txt\n2=Dialog\n3=*.dat\n",
       ".txt\nDialog\n.dat"},
      {"exclude with nothing", Choices(false, ""), kExclusionsSavedEmpty,
       "previous"},
      {"exclude with presets and typed terms", full,
       ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n"
       ".ilk\nBuildLog.htm\n_UpgradeReport_Files\nUpgradeLog.XML\n.dll\n"
       ".o\n.a\ntarget\n.cache\n"
       "obj\n.tmp\n"
       "[Exclusions]\nDebug=1\nIDB=0\nOLD=0\nUpgrade=1\nEXE=0\nDLL=1\n"
       "Exist=1\n"
       "[Report]\nType=2\n"
       "[Filter]\nResult=1\nRoot=1\nType=0\nNumberOf=2\n1=obj\n2=*.tmp\n"
       "[Linux Presets]\nObjects=1\nBuild=0\nRust=1\nPython=0\nNode=0\n"
       "Caches=1\n",
       ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n"
       ".ilk\nBuildLog.htm\n_UpgradeReport_Files\nUpgradeLog.XML\n.dll\n"
       ".o\n.a\ntarget\n.cache\n"
       "obj\n.tmp"},
      {"exclude with presets only", presetsOnly,
       ".ncb\n"
       "[Exclusions]\nDebug=0\nIDB=1\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\n"
       "Exist=1\n"
       "[Report]\nType=0\n"
       "[Filter]\nResult=0\nRoot=0\nType=0\n" +
           std::string(kNoLinuxPresets),
       ".ncb"},
      {"exclude with Linux presets only", linuxOnly,
       "__pycache__\n.pyc\n"
       "[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\n"
       "Exist=1\n"
       "[Report]\nType=0\n"
       "[Filter]\nResult=0\nRoot=0\nType=0\n"
       "[Linux Presets]\nObjects=0\nBuild=0\nRust=0\nPython=1\nNode=0\n"
       "Caches=0\n",
       "__pycache__\n.pyc"},
      {"include ignores the presets", includeWithPresets,
       "src\n"
       "[Exclusions]\nExist=0\n"
       "[Report]\nType=0\n"
       "[Filter]\nResult=0\nRoot=1\nType=1\nNumberOf=1\n1=src\n",
       "src"},
      // A typed term that reads as a section header stays out of the head,
      // where it would end the filter and shadow the real sections.
      {"header-like term", Choices(false, "[Report]|keep|x[y| [z|.a"),
       "keep\nx[y\n.a\n"
       "[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\n"
       "Exist=0\n"
       "[Report]\nType=0\n"
       "[Filter]\nResult=0\nRoot=0\nType=0\nNumberOf=5\n1=[Report]\n"
       "2=keep\n3=x[y\n4= [z\n5=*.a\n" +
           std::string(kNoLinuxPresets),
       "keep\nx[y\n.a"},
  };
  m_tree.Make("bak/\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_tree.Write("bak/Exclusions.ini", kOldExclusions);
    m_model.m_strExclusionLines = "previous";

    SaveExclusions(m_model.m_strExclusionLines, m_backup, c.choices);

    EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"), c.file);
    EXPECT_EQ(m_model.m_strExclusionLines, c.lines);
  }
  EXPECT_EQ(m_ui.Count(), 0u);
}

// The limit is stored as typed ("" is 0), "Last Bak" follows the version
// list, and "ActualNum" is kept, with absent keys becoming "0".
TEST_F(ExclusionsFileTest, SaveUpdatesTheBackupCounts) {
  struct Case {
    const char* name;
    const char* before;
    const char* maxBackups;
    bool linkUnchanged;
    const char* after;
    bool written;  // what the save reports
  };
  const Case cases[] = {
      {"versions listed",
       "[Number Of Backups]\nNumber=0\nLast Bak=2\nActualNum=9\n"
       "[Backup Index]\nNumber=4\n1=Site(00006)\n",
       "5", false,
       "[Number Of Backups]\nNumber=5\nLast Bak=4\nActualNum=9\n"
       "Link Unchanged=0\n[Backup Index]\nNumber=4\n1=Site(00006)\n",
       true},
      {"keys absent or empty", "[Number Of Backups]\nNumber=7\nActualNum=\n",
       "", true,
       "[Number Of Backups]\nNumber=0\nActualNum=0\nLink Unchanged=1\n"
       "Last Bak=0\n",
       true},
      {"section absent", "[Format]\nAppName=Folders\n", "12", true,
       "[Format]\nAppName=Folders\n"
       "[Number Of Backups]\nNumber=12\nLink Unchanged=1\nLast Bak=0\n"
       "ActualNum=0\n",
       true},
      {"limit with a line break is not written",
       "[Number Of Backups]\nNumber=3\nLast Bak=1\nActualNum=1\n",
       "4\n[Format]", true,
       "[Number Of Backups]\nNumber=3\nLast Bak=0\nActualNum=1\n", false},
  };
  m_tree.Make("bak/\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_tree.Write("bak/backupSettings.ini", c.before);
    ExclusionChoices choices;
    choices.maxBackups = c.maxBackups;
    choices.linkUnchanged = c.linkUnchanged;

    EXPECT_EQ(SaveExclusions(m_model.m_strExclusionLines, m_backup, choices),
              c.written);

    EXPECT_EQ(m_tree.Read("bak/backupSettings.ini"), c.after);
  }
}

// A save that does not land (the file's place is taken by a folder) says so,
// and the lines it meant to write do not become the last saved ones.
TEST_F(ExclusionsFileTest, AFailedSaveKeepsTheLastSavedLines) {
  m_tree.Make("bak/Exclusions.ini/in-the-way\n");
  m_model.m_strExclusionLines = "previous";

  EXPECT_FALSE(SaveExclusions(m_model.m_strExclusionLines, m_backup,
                              Choices(false, "tmp")));

  EXPECT_EQ(m_model.m_strExclusionLines, "previous");
  EXPECT_EQ(m_tree.Describe("bak/Exclusions.ini"), "in-the-way=\n");
}

// A link planted in the file's place that cannot be taken away (the backup
// folder is read-only to the person saving) is refused: the filter lines
// never go to where it points, even when that place could be written.
TEST_F(ExclusionsFileTest, ALinkInTheFilesPlaceIsNeverWrittenThrough) {
  m_tree.Make(
      "bak/Exclusions.ini -> ../elsewhere/kept.ini\n"
      "elsewhere/kept.ini=[Mine]\\nKey=1\\n\n");
  LetUnprivilegedEnter(m_tree.Root());
  for (const char* path : {"bak", "elsewhere", "elsewhere/kept.ini"})
    GiveToUnprivileged(m_tree.Path(path));
  ASSERT_EQ(chmod(m_tree.Path("bak").c_str(), 0555), 0);
  const std::string before = m_tree.Describe();

  EXPECT_EQ(RunUnprivileged([&] {
              std::string lines;
              return SaveExclusions(lines, m_backup, Choices(false, "tmp|.obj"))
                         ? 1
                         : 0;
            }),
            0);

  EXPECT_EQ(m_tree.Describe(), before);
}

// The dialog may edit a project other than the active one: the save goes
// to that folder and the model stays bound to the active project's files.
TEST_F(ExclusionsFileTest, SaveForAnotherFolderLeavesTheActiveFilesAlone) {
  m_tree.Make(
      "bak/backupSettings.ini=[Number Of Backups]\\nNumber=2\\n\n"
      "bak/Exclusions.ini=.git\\n[Exclusions]\\nDebug=1\\n\n"
      "other/\n");
  ActivateSite();
  OpenSettingsFiles(m_model.m_active);
  const std::string before = m_tree.Describe("bak");

  SaveExclusions(m_model.m_strExclusionLines, m_tree.Path("other") + "/",
                 Choices(false, "tmp"));

  EXPECT_EQ(m_tree.Describe("bak"), before);
  EXPECT_EQ(m_model.m_active.Exclusions().GetPath(),
            m_backup + "Exclusions.ini");
  EXPECT_EQ(m_model.m_active.Settings().GetPath(),
            m_backup + "backupSettings.ini");
  EXPECT_EQ(m_tree.Read("other/Exclusions.ini"),
            ExclusionsText({.head = "tmp\n", .terms = {"tmp"}}));
  EXPECT_EQ(m_tree.Read("other/backupSettings.ini"),
            "[Number Of Backups]\nNumber=0\nLink Unchanged=1\nLast Bak=0\n"
            "ActualNum=0\n");
}

// The dialog shows the saved choices again from the file: each option from
// its own key, the typed terms in order with the "*" before a "." term gone.
TEST_F(ExclusionsFileTest, SavedChoicesReadBack) {
  ExclusionChoices exclude = Choices(false, ".obj|Debug|.tmp");
  exclude.presets[0] = kDebugTerms;
  exclude.presets[5] = ".dll";
  exclude.linuxPresets[2] = "target";
  exclude.report = 2;
  exclude.root = true;
  ExclusionChoices include = Choices(true, "src");
  include.presets[1] = ".ncb";  // include mode stores no presets
  include.linuxPresets[0] = ".o";
  include.report = 1;
  include.result = true;
  struct Case {
    const char* name;
    ExclusionChoices choices;
    std::array<bool, kPresetCount> presets;
    std::array<bool, kLinuxPresetCount> linuxPresets;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"exclude",
       exclude,
       {true, false, false, false, false, true},
       {false, false, true, false, false, false},
       {".obj", "Debug", ".tmp"}},
      {"include", include, {}, {}, {"src"}},
  };
  m_tree.Make("bak/\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        SaveExclusions(m_model.m_strExclusionLines, m_backup, c.choices));

    const CExclusionsSnapshot saved = CExclusionSettings(m_backup).Load();
    EXPECT_EQ(saved.Presets(), c.presets);
    EXPECT_EQ(saved.LinuxPresets(), c.linuxPresets);
    EXPECT_EQ(saved.ReportType(), c.choices.report);
    EXPECT_EQ(saved.ViewResult(), c.choices.result);
    EXPECT_EQ(saved.OnRoot(), c.choices.root);
    EXPECT_EQ(saved.IncludeMode(), c.choices.include);
    std::vector<std::string> terms;
    for (int i = 1; i <= saved.TermCount(); ++i) terms.push_back(saved.Term(i));
    EXPECT_EQ(terms, c.terms);
  }
}

// A file written before the Linux presets existed, and one written with
// them, both pass the settings check; the older opens with every Linux
// preset off, and its next OK writes the new layout, which passes too.
TEST_F(ExclusionsFileTest, FilesWithAndWithoutLinuxPresetsPassTheCheck) {
  constexpr char kBeforeLinuxPresets[] =
      ".ncb\ntmp\n"
      "[Exclusions]\nDebug=0\nIDB=1\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\n"
      "Exist=1\n"
      "[Report]\nType=1\n"
      "[Filter]\nResult=1\nRoot=0\nType=0\nNumberOf=1\n1=tmp\n";
  m_tree.Make("bak/\nwork/\n");
  m_tree.Write("bak/backupSettings.ini", kSettingsAfterFormat);
  m_tree.Write("bak/Exclusions.ini", kBeforeLinuxPresets);
  ActivateSite();
  EXPECT_TRUE(CheckSettingsFiles(m_model.Context(), m_model.m_active));

  ExclusionDialogValues opened = LoadExclusionDialog(m_backup);
  EXPECT_EQ(opened.linuxPresets, LinuxPresetTexts{});
  EXPECT_EQ(opened.presets[1], ".ncb");
  TogglePreset(opened.linuxPresets[1], LinuxExclusionPresets()[1]);
  ASSERT_TRUE(
      SaveExclusionDialog(m_model.m_strExclusionLines, m_backup, opened, {}));

  EXPECT_EQ(m_tree.Read("bak/Exclusions.ini"),
            ".ncb\n"
            "build\ncmake-build-debug\ncmake-build-release\nCMakeFiles\n"
            "CMakeCache.txt\n"
            "tmp\n"
            "[Exclusions]\nDebug=0\nIDB=1\nOLD=0\nUpgrade=0\nEXE=0\nDLL=0\n"
            "Exist=1\n"
            "[Report]\nType=1\n"
            "[Filter]\nResult=1\nRoot=0\nType=0\nNumberOf=1\n1=tmp\n"
            "[Linux Presets]\nObjects=0\nBuild=1\nRust=0\nPython=0\nNode=0\n"
            "Caches=0\n");
  EXPECT_TRUE(CheckSettingsFiles(m_model.Context(), m_model.m_active));
  EXPECT_EQ(m_ui.Count(), 0u);
}

}  // namespace
}  // namespace ostrel::testing
