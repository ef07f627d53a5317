/*
 * Drives CCommandLineBackup over BackupTest's temp tree, which holds a registry "Ostrel.ini", a
 * project folder "work" and its backup folder "bak". Each test passes a project reference and the
 * registry path to Run, then checks the returned error number, the boxes recorded by ScriptedUi,
 * the ScriptedProgress setups and the versions written. Every box must have no owner window, in
 * plain runs and in Hot runs set up through SetHot alike. Cases that break the tree put it back
 * before the next case runs.
 */
#include "commands/command_line_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/archive/archiver.h"
#include "platform/file_system.h"
#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {
namespace {

// Error 32 text, shared by several distinct causes below: a missing exclusions or settings file, a
// "#" key the index lacks, and a registered project whose folders are gone.
constexpr char kSettingsMissing[] =
    "Error #32 Fatal error project's Setting files dose not found!";

class CommandLineBackupTest : public BackupTest {
 protected:
  // Runs the fixture's own driver against the tree's registry.
  int Run(const std::string& reference) {
    return m_driver.Run(reference, m_tree.Path("Ostrel.ini"));
  }

  // Every box the driver shows stands on its own.
  void ExpectNoOwners() const {
    for (const Shown& item : m_ui.Record()) EXPECT_EQ(item.owner, nullptr);
  }

  // Shares m_ui and m_progress with the fixture, so tests that use Run see its boxes and setups in
  // those records.
  CCommandLineBackup m_driver{m_ui, m_progress};
};

// Each reference form, and what it finds. A project that is not found
// leaves the registry and the backup folder untouched.
TEST_F(CommandLineBackupTest, ReferencesFindTheProjectOrFail) {
  // The project folder. Its path spelled with a trailing slash or in quotes must find the project,
  // while a case-changed root or a subfolder gives error 22.
  const std::string work = m_tree.Path("work");
  struct Case {
    std::string reference;
    int result;
    std::string box;  // the error text, or "" after a finished backup
  };
  // "#" then digits looks the project up by number, so "#003" finds 3 like "#3". An empty, zero,
  // negative, unknown or overflowing number gives 19.
  const std::vector<Case> cases = {
      {"#3", 0, ""},
      {"#003", 0, ""},
      {"#4", 19, "Error #19 Project number not found!"},
      {"#", 19, "Error #19 Project number not found!"},
      {"#0", 19, "Error #19 Project number not found!"},
      {"#-1", 19, "Error #19 Project number not found!"},
      {"#99999999999999999999", 19, "Error #19 Project number not found!"},
      // "#3x" names the key "3x", which the index does not have.
      {"#3x", 32, kSettingsMissing},
      // Alpha is registered, but its folders are not there.
      {"#1", 32, kSettingsMissing},
      {work, 0, ""},
      {work + "/", 0, ""},
      {"\"" + work + "\"", 0, ""},
      {"\"" + work + "/\"", 0, ""},
      {m_tree.Root() + "/WORK", 22,
       "Error #22 Incorrect parameters.\nCan't find Project number or "
       "Project path!"},
      {m_tree.Path("work/sub"), 22,
       "Error #22 Incorrect parameters.\nCan't find Project number or "
       "Project path!"},
      {"\"", 22,
       "Error #22 Incorrect parameters.\nCan't find Project number or "
       "Project path!"},
  };
  // Each successful case adds exactly one version and each failure adds none, so the version list
  // length must equal this count after every case.
  int versions = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    // A fresh ui, progress and driver per case, so counts and setups reflect only this reference.
    ScriptedUi ui;
    ScriptedProgress progress;
    CCommandLineBackup driver(ui, progress);
    // Snapshot taken before the run, because no reference, found or not, may change the registry.
    const std::string registry = m_tree.Read("Ostrel.ini");

    EXPECT_EQ(driver.Run(c.reference, m_tree.Path("Ostrel.ini")), c.result);

    if (c.result == 0) ++versions;
    EXPECT_EQ(Lines(Versions()).size(), static_cast<std::size_t>(versions));
    EXPECT_EQ(m_tree.Read("Ostrel.ini"), registry);
    // Success shows no box and sets up the progress window once, naming the project "Site".
    if (c.box.empty()) {
      EXPECT_EQ(ui.Count(), 0u);
      ASSERT_EQ(progress.Setups().size(), 1u);
      EXPECT_EQ(progress.Setups()[0].detail, "Site");
      continue;
    }
    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().text, c.box);
    EXPECT_EQ(ui.Last().owner, nullptr);
    // After an error the progress window is not left showing.
    EXPECT_FALSE(progress.Showing());
  }
}

TEST_F(CommandLineBackupTest, MissingRegistryIsErrorTwenty) {
  // The registry path lies in a folder that does not exist. The run fails with 20 and does not
  // create that folder.
  EXPECT_EQ(m_driver.Run("#3", m_tree.Path("none/Ostrel.ini")), 20);
  EXPECT_EQ(Boxes(), "Backup...|Error #20 Backup indexs file not found!\n");
  EXPECT_FALSE(platform::PathExists(m_tree.Path("none")));
  ExpectNoOwners();
}

// The driver's checks, in their order, without asking anything.
TEST_F(CommandLineBackupTest, ChecksWithoutAsking) {
  // Error 10 text, expected when the registry is rewritten by Registry(1) in the "Delete = 1"
  // case.
  const std::string deleted =
      "Error #10\nFatal error The backup folder for this project was "
      "deleted by user!\nTo fix this issue run the program on it's visual "
      "interface and create a backup.";
  struct Case {
    const char* name;
    int error;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"no exclusions file", 32, kSettingsMissing},
      {"no settings file", 32, kSettingsMissing},
      {"no project folder", 7, "Error #7 Project path not found!"},
      {"Delete = 1", 10, deleted},
  };
  // Each case breaks one thing, and the list follows the order in which the driver checks them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "no exclusions file")
      std::filesystem::remove(m_tree.Path("bak/Exclusions.ini"));
    if (name == "no settings file")
      std::filesystem::remove(m_tree.Path("bak/backupSettings.ini"));
    if (name == "no project folder")
      std::filesystem::remove_all(m_tree.Path("work"));
    if (name == "Delete = 1") m_tree.Write("Ostrel.ini", Registry(1));
    ScriptedUi ui;
    ScriptedProgress progress;
    CCommandLineBackup driver(ui, progress);

    EXPECT_EQ(driver.Run("#3", m_tree.Path("Ostrel.ini")), c.error);

    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().text, c.text);
    EXPECT_EQ(ui.Last().owner, nullptr);
    // A failed check writes no version and never sets up the progress window.
    EXPECT_EQ(Versions(), "");
    EXPECT_TRUE(progress.Setups().empty());
    // Back to a good project for the next case.
    m_tree.Make("work/main.cpp=int main() {}");
    m_tree.Write("bak/backupSettings.ini", SiteSettings(0));
    m_tree.Write("bak/Exclusions.ini", SiteExclusions({}));
    m_tree.Write("Ostrel.ini", Registry(0));
  }
}

// The driver's wording, its own report opening, and no owner anywhere.
TEST_F(CommandLineBackupTest, FinishedMessageAndReport) {
  struct Case {
    const char* name;
    ExclusionOptions options;
    Answer answer;
    const char* shown;
  };
  // Shown before the report is offered when the report type is not 0; the scripted answer decides
  // what follows it.
  const std::string question =
      "box|Backup is finshed for Site.\nDo you want to view backup report?\n";
  // Report 0 shows only the finished message. Report 1 answered No shows nothing more, and report
  // 2 answered Yes opens BakReport.log. Report 3 answered Yes finds no file, and result 0 shows
  // nothing at all.
  const std::vector<Case> cases = {
      {"no report",
       {.report = 0, .result = 1},
       Answer::Ok,
       "box|Backup is finshed for Site.\n"},
      {"report, No", {.report = 1, .result = 1}, Answer::No, ""},
      {"report, Yes",
       {.report = 2, .result = 1},
       Answer::Yes,
       "shell|BakReport.log\n"},
      // A type that writes nothing: there is no report to open.
      {"no file, Yes",
       {.report = 3, .result = 1},
       Answer::Yes,
       "box|No report is found!\n"},
      {"quiet", {.report = 1, .result = 0}, Answer::Ok, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed so a report file left by an earlier case cannot be opened in a later one.
    std::filesystem::remove(Bak() + "BakReport.log");
    SetExclusions(c.options);
    ScriptedUi ui;
    ScriptedProgress progress;
    CCommandLineBackup driver(ui, progress);
    // Only cases that expect a question script an answer; ScriptUsed below then checks the script
    // was taken up.
    if (c.answer != Answer::Ok) ui.Answer(c.answer);

    EXPECT_EQ(driver.Run("#3", m_tree.Path("Ostrel.ini")), 0);

    std::string shown;
    for (const Shown& item : ui.Record()) {
      EXPECT_EQ(item.owner, nullptr);
      if (item.kind == ShownKind::Shell) {
        EXPECT_EQ(item.text, Bak() + "BakReport.log");
        EXPECT_EQ(item.verb, ShellVerb::Open);
        shown += "shell|BakReport.log\n";
      } else {
        shown += "box|" + item.text + "\n";
      }
    }
    // The expected record is empty when shown is null, and for report 0 it is the finished message
    // alone. Otherwise it is the question followed by what the answer led to, e.g. "report, Yes"
    // expects the question then "shell|BakReport.log\n".
    const std::string expected = c.shown == nullptr      ? ""
                                 : c.options.report == 0 ? std::string(c.shown)
                                                         : question + c.shown;
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(ui.ScriptUsed());
  }
}

TEST_F(CommandLineBackupTest, PlainRunHasStopButtonWithoutAction) {
  ASSERT_EQ(Run("#3"), 0);
  const auto setups = m_progress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].event, "Backing up");
  EXPECT_EQ(setups[0].detail, "Site");
  EXPECT_EQ(setups[0].stopButton, "Stop");
  // A plain run gets a "Stop" button with no stop action attached, while stopping stays allowed.
  EXPECT_FALSE(setups[0].onStop);
  EXPECT_TRUE(setups[0].stopAllowed);
  // After the first version, Last Bak and ActualNum are 1 and the index lists the single entry
  // "1=Site(00001)".
  EXPECT_EQ(Index(), "Last Bak=1\nActualNum=1\n--\nNumber=1\n1=Site(00001)\n");
}

// Hot Backup: "Stop Hot" runs the window's action, the run ends with 37,
// and the error box still has no owner.
TEST_F(CommandLineBackupTest, HotStopRunsTheWindowsAction) {
  CCommandLineBackup driver(m_ui, m_progress);
  int stops = 0;
  driver.SetHot([&] { ++stops; });
  // The scripted progress stops after one file. In Hot mode that runs the SetHot callback once,
  // and the run returns 37.
  m_progress.StopAfterFiles(1);

  EXPECT_EQ(driver.Run("#3", m_tree.Path("Ostrel.ini")), 37);

  EXPECT_EQ(stops, 1);
  const auto setups = m_progress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].stopButton, "Stop Hot");
  EXPECT_EQ(setups[0].detail, "Site");
  EXPECT_EQ(Boxes(),
            "Operation stopped|Error #37 Operation is stopped by user!\n");
  ExpectNoOwners();
  EXPECT_EQ(Versions(), "");
  // The stopped run leaves no version, and the index holds zero counts and no entries.
  EXPECT_EQ(Index(), "Number=0\nLast Bak=0\nActualNum=0\n--\n(none)");
}

// A finished Hot Backup's message has no owner either, though the window
// started the sequence.
TEST_F(CommandLineBackupTest, HotFinishedMessageHasNoOwner) {
  SetExclusions({.report = 0, .result = 1});
  CCommandLineBackup driver(m_ui, m_progress);
  driver.SetHot([] {});

  EXPECT_EQ(driver.Run("#3", m_tree.Path("Ostrel.ini")), 0);

  EXPECT_EQ(Boxes(), "Backup...|Backup is finshed for Site.\n");
  EXPECT_EQ(m_ui.Last().icon, MessageIcon::Information);
  ExpectNoOwners();
}

// The driver takes the archiver's path as stored, without quotes.
TEST_F(CommandLineBackupTest, SevenZipFromTheSettingsFile) {
  // Skipped where no 7-Zip is found on the path. Otherwise the settings name it with its path
  // unquoted, and the first version comes out as a .7z archive.
  const auto sevenZip = FindArchiverOnPath("7-Zip");
  if (!sevenZip) GTEST_SKIP() << "no 7-Zip here";
  m_tree.Write("bak/backupSettings.ini", SiteSettings(0, "7-Zip", *sevenZip));

  EXPECT_EQ(Run(m_tree.Path("work")), 0);

  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Versions(), "Site(00001).7z\n");
}

}  // namespace
}  // namespace ostrel::testing
