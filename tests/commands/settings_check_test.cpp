/*
 * Tests CheckSettingsFiles and CheckBackupFolder, which judge a project's backupSettings.ini and
 * Exclusions.ini and its backup folder, against files laid out in a temporary tree. Each case
 * builds its own TempTree, ScriptedUi and CMainModel or uses the SettingsFilesTest fixture. It
 * queues the answer to the repair question and, for accepted repairs, two dialog scripts that
 * write the files. The tests check the question's text, caption, icon, buttons and owner, and the
 * error code that ErrorOf reports. A declined repair must leave the tree as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "commands/settings_commands.h"
#include "platform/file_system.h"
#include "tests/projects/settings_fixture.h"

namespace ostrel::testing {
namespace {

using CheckSettingsTest = SettingsFilesTest;
using CheckBackupFolderTest = SettingsFilesTest;

// The search restarts after the inserted text, so a replacement that contains from is not replaced
// again: "a\nb" with \n to \r\n becomes "a\r\nb" once.
std::string Replaced(std::string text, const std::string& from,
                     const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

constexpr char kFolder[] = "<folder>";  // a folder where the file should be

// What the check says of a pair of files (null: missing). The person
// declines every repair, so each failure shows as its question and error.
// A repair that would overwrite what a file holds (its versions' counters,
// the person's exclusions) has No as its default button; one that only
// creates the files keeps Yes.
TEST_F(CheckSettingsTest, FilesAreJudgedByTheirHeaders) {
  // Baseline pair that most cases keep for one file while they vary the other.
  const std::string settings = kSettingsAfterFormat;
  const std::string exclusions = kExclusionsSavedEmpty;
  // Cases use kKeeps by default; only those where neither file holds anything to lose pass
  // kCreates.
  constexpr MessageButtons kKeeps = MessageButtons::YesNoDefaultNo;
  constexpr MessageButtons kCreates = MessageButtons::YesNo;
  struct Case {
    const char* name;
    std::string settings;  // kFolder: a folder; "-": missing
    std::string exclusions;
    const char* question;  // null: the check passes
    // The code ErrorOf must return; passing cases give -1.
    int error;
    MessageButtons buttons = kKeeps;
  };
  // The passing cases show that empty or truncated settings, CR LF or lone CR line ends, a header
  // inside other text and three headers on one line are all accepted, while header letter case and
  // the order of Exclusions, Report and Filter decide a failure. A settings mismatch is reported
  // before missing exclusions.
  const Case cases[] = {
      {"complete", settings, exclusions, nullptr, -1},
      {"empty settings", "", exclusions, nullptr, -1},
      {"settings ending early", "[Restore Index]\nCleanup=0\n[Format]",
       exclusions, nullptr, -1},
      {"CR LF", Replaced(settings, "\n", "\r\n"),
       Replaced(".git\n" + exclusions, "\n", "\r\n"), nullptr, -1},
      {"lone CR", Replaced(settings, "\n", "\r"),
       Replaced(exclusions, "\n", "\r"), nullptr, -1},
      {"header inside other text", Replaced(settings, "[Time]", " ;[Time]x"),
       exclusions, nullptr, -1},
      {"from before the Linux presets", settings,
       ExclusionsText({.linuxPresets = std::nullopt}), nullptr, -1},
      {"Linux presets on", settings,
       ExclusionsText({.head = ".o\ntarget\nsrc\n",
                       .exist = 1,
                       .terms = {"src"},
                       .linuxPresets = std::array<int, 6>{1, 0, 1, 0, 0, 0}}),
       nullptr, -1},
      {"three headers on one line", settings,
       "obj\n[Exclusions][Report][Filter]\n", nullptr, -1},
      {"name missing", kSettingsWithoutName, exclusions,
       kSettingsMismatchQuestion, 33},
      {"header in other letter case",
       Replaced(settings, "[Format]", "[format]"), exclusions,
       kSettingsMismatchQuestion, 33},
      {"settings mismatch before missing exclusions", kSettingsWithoutName, "-",
       kSettingsMismatchQuestion, 33},
      {"both missing", "-", "-", kFilesMissingQuestion, 32, kCreates},
      {"both folders", kFolder, kFolder, kFilesMissingQuestion, 32, kCreates},
      {"settings missing beside empty exclusions", "-", "",
       kFilesMissingQuestion, 32, kCreates},
      {"settings missing", "-", exclusions, kFilesMissingQuestion, 32},
      {"settings is a folder", kFolder, exclusions, kFilesMissingQuestion, 32},
      {"exclusions missing", settings, "-", kFilesMissingQuestion, 32},
      {"exclusions is a folder", settings, kFolder, kFilesMissingQuestion, 32},
      {"exclusions as created", settings, kExclusionsAtCreation,
       kExclusionsMismatchQuestion, 34},
      {"exclusions empty", settings, "", kExclusionsMismatchQuestion, 34},
      {"filter before report", settings,
       "[Exclusions]\nDebug=0\n[Filter]\nType=0\n[Report]\nType=0\n",
       kExclusionsMismatchQuestion, 34},
      {"exclusions after report", settings,
       "[Report]\nType=0\n[Exclusions]\n[Filter]\n",
       kExclusionsMismatchQuestion, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    ScriptedUi ui;
    // Each case gets a fresh tree, UI and model, so no file or answer carries over.
    CMainModel model(tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    model.m_active.SetProject(
        {"01", "Site", tree.Path("work") + "/", tree.Path("bak") + "/"});
    tree.Make("bak/\n");
    // "-" leaves the file absent, kFolder makes a folder of that name, and anything else is
    // written as content, even an empty string.
    const auto place = [&tree](const char* name, const std::string& content) {
      if (content == kFolder)
        tree.Make(std::string("bak/") + name + "/\n");
      else if (content != "-")
        tree.Write(std::string("bak/") + name, content);
    };
    place("backupSettings.ini", c.settings);
    place("Exclusions.ini", c.exclusions);
    // Snapshot to prove the check writes nothing, even when it offers a repair that is declined.
    const std::string before = tree.Describe();
    // Only failing cases queue No; a passing case that asked something would fail the count of 0
    // below.
    if (c.question) ui.Answer(Answer::No);

    EXPECT_EQ(
        ErrorOf([&] {
          // Passing cases must return true; failing ones are judged by the code that ErrorOf gives
          // back.
          EXPECT_TRUE(CheckSettingsFiles(model.Context(), model.m_active));
        }),
        c.error);
    if (c.question) {
      ASSERT_EQ(ui.Count(), 1u);
      EXPECT_EQ(ui.Last().text, c.question);
      EXPECT_EQ(ui.Last().caption, "Reconfiguring...");
      EXPECT_EQ(ui.Last().icon, MessageIcon::Error);
      EXPECT_EQ(ui.Last().buttons, c.buttons);
      EXPECT_EQ(ui.Last().owner, Owner());
    } else {
      EXPECT_EQ(ui.Count(), 0u);
    }
    EXPECT_EQ(tree.Describe(), before);  // checking never writes
  }
}

// Yes to a repair recreates the active project's files, runs both dialogs
// for it and reports false; the repaired files then pass.
TEST_F(CheckSettingsTest, AcceptedRepairRecreatesTheFiles) {
  struct Case {
    const char* name;
    std::optional<std::string> settings;  // none: missing
    std::optional<std::string> exclusions;
    const char* question;
  };
  // One case for each of the three repair questions.
  const Case cases[] = {
      {"both missing", std::nullopt, std::nullopt, kFilesMissingQuestion},
      {"name missing", kSettingsWithoutName, kExclusionsSavedEmpty,
       kSettingsMismatchQuestion},
      {"exclusions incomplete", kSettingsAfterFormat, kExclusionsAtCreation,
       kExclusionsMismatchQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    ScriptedUi ui;
    CMainModel model(tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    const std::string backup = tree.Path("bak") + "/";
    model.m_active.SetProject({"01", "Site", tree.Path("work") + "/", backup});
    tree.Make("bak/\n");
    if (c.settings) tree.Write("bak/backupSettings.ini", *c.settings);
    if (c.exclusions) tree.Write("bak/Exclusions.ini", *c.exclusions);
    // Yes accepts; the two scripts then store Site's format and save empty exclusions into the
    // folder the dialog was opened for.
    ui.Answer(Answer::Yes);
    ui.Dialog(true, StoreFormat("Site"));
    ui.Dialog(true, [&model](const ProjectDialogTarget& target) {
      SaveExclusions(model.m_strExclusionLines, target.backupFolder, {});
    });

    // The check reports false even after the files were rewritten.
    EXPECT_FALSE(CheckSettingsFiles(model.Context(), model.m_active));

    const auto record = ui.Record();
    // Three records: the question, then the Backup Format and Backup Exclusion dialogs, in that
    // order.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].text, c.question);
    EXPECT_EQ(record[1].text, "Backup Format");
    EXPECT_EQ(record[2].text, "Backup Exclusion");
    for (int i : {1, 2}) {
      EXPECT_EQ(record[i].target.title, "Site");
      EXPECT_EQ(record[i].target.backupFolder, backup);
    }
    EXPECT_EQ(tree.Read("bak/backupSettings.ini"), kSettingsAfterFormat);
    EXPECT_EQ(tree.Read("bak/Exclusions.ini"), kExclusionsSavedEmpty);
    // The rewritten pair passes the check.
    EXPECT_TRUE(CheckSettingsFiles(model.Context(), model.m_active));
  }
}

// Without an active project there is no folder to look in: nothing in the
// working folder is read or made.
TEST_F(CheckSettingsTest, NoActiveProjectFailsWithoutAsking) {
  // With no active project the check ends with code 8 and shows nothing.
  EXPECT_EQ(
      ErrorOf([&] { CheckSettingsFiles(m_model.Context(), m_model.m_active); }),
      8);
  EXPECT_EQ(m_ui.Count(), 0u);
}

// Registry head naming one project, Site; each test appends the Delete mark.
constexpr char kRegistryHead[] =
    "[Project Index]\nNumber=1\n1=Site\n[Site]\nName=work\n";

// A present folder of a project not marked deleted needs nothing.
TEST_F(CheckBackupFolderTest, PresentFolderPassesUnlessMarkedDeleted) {
  m_tree.Make("bak/\n");
  // All four of these values pass; Delete=1 is the marked case in the next test.
  for (const char* mark : {"Delete=0\n", "", "Delete=\n", "Delete=2\n"}) {
    SCOPED_TRACE(mark);
    m_tree.Write("Ostrel.ini", std::string(kRegistryHead) + mark);
    EXPECT_TRUE(CheckBackupFolder(m_model.Context(), *m_model.m_pRegistry,
                                  m_model.m_active, m_backup, "Site"));
  }
  EXPECT_EQ(m_ui.Count(), 0u);
  // A passing check creates no settings files in the folder.
  EXPECT_EQ(m_tree.Describe("bak"), "");
}

// Marked deleted (even with the folder there) or gone: Yes clears the mark
// and configures the project anew, for its own title and folder. Where the
// folder still holds settings files that this would overwrite, the
// question's default is No.
TEST_F(CheckBackupFolderTest, AcceptedReconfigurationRecreatesTheProject) {
  struct Case {
    const char* name;
    bool folderPresent;
    const char* mark;
    const char* exclusions;  // null: none in the folder
    MessageButtons buttons;
  };
  // Default No appears only in the case where Exclusions.ini already sits in the folder.
  const Case cases[] = {
      {"marked deleted", true, "Delete=1\n", nullptr, MessageButtons::YesNo},
      {"folder gone", false, "Delete=0\n", nullptr, MessageButtons::YesNo},
      {"marked deleted with its exclusions", true, "Delete=1\n",
       "target\n[Exclusions]\n[Report]\n[Filter]\n",
       MessageButtons::YesNoDefaultNo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    ScriptedUi ui;
    CMainModel model(tree.Path("Ostrel.ini"), ui, m_progress, Owner());
    const std::string backup = tree.Path("bak") + "/";
    // bak/ is made only where the case has it, so "folder gone" starts without it.
    if (c.folderPresent) tree.Make("bak/\n");
    if (c.exclusions) tree.Write("bak/Exclusions.ini", c.exclusions);
    tree.Write("Ostrel.ini", std::string(kRegistryHead) + c.mark);
    ui.Answer(Answer::Yes);
    ui.Dialog(true, StoreFormat("Site"));
    ui.Dialog(true, [&model](const ProjectDialogTarget& target) {
      SaveExclusions(model.m_strExclusionLines, target.backupFolder, {});
    });

    EXPECT_FALSE(CheckBackupFolder(model.Context(), *model.m_pRegistry,
                                   model.m_active, backup, "Site"));

    const auto record = ui.Record();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].text, kFolderDeletedQuestion);
    EXPECT_EQ(record[0].caption, "Reconfiguring...");
    EXPECT_EQ(record[0].icon, MessageIcon::Error);
    EXPECT_EQ(record[0].buttons, c.buttons);
    EXPECT_EQ(record[0].owner, Owner());
    EXPECT_EQ(record[1].target.title, "Site");
    EXPECT_EQ(record[2].target.backupFolder, backup);
    // The accepted repair resets the mark to Delete=0.
    EXPECT_EQ(tree.Read("Ostrel.ini"),
              std::string(kRegistryHead) + "Delete=0\n");
    EXPECT_EQ(tree.Read("bak/backupSettings.ini"), kSettingsAfterFormat);
    EXPECT_EQ(tree.Read("bak/Exclusions.ini"), kExclusionsSavedEmpty);
  }
}

// No, or a folder that cannot be made, fails with error 8 and changes
// nothing: the mark stays and no dialog opens.
TEST_F(CheckBackupFolderTest, DeclinedOrImpossibleRepairFailsWith8) {
  // A regular file, so no folder can be made below it.
  m_tree.Make("file=x\n");
  const std::string registry = std::string(kRegistryHead) + "Delete=1\n";
  m_tree.Write("Ostrel.ini", registry);
  struct Case {
    const char* name;
    std::string folder;
    Answer answer;
  };
  // "declined" answers No for the real folder; the other two answer Yes, but one folder lies under
  // a file and the other needs two missing levels, and neither can be made.
  const Case cases[] = {
      {"declined", m_backup, Answer::No},
      {"below a file", m_tree.Path("file") + "/bak/", Answer::Yes},
      {"two levels missing", m_tree.Path("a/b") + "/", Answer::Yes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.Answer(c.answer);
    EXPECT_EQ(ErrorOf([&] {
                CheckBackupFolder(m_model.Context(), *m_model.m_pRegistry,
                                  m_model.m_active, c.folder, "Site");
              }),
              8);
    EXPECT_EQ(m_ui.Last().text, kFolderDeletedQuestion);
  }
  // One question per case and no dialog, since each case fails before configuring.
  EXPECT_EQ(m_ui.Count(), 3u);  // the three questions, no dialog
  // Describe escapes newlines in file content, so the registry is compared with \n sequences; the
  // mark is still Delete=1 and no folder was made.
  EXPECT_EQ(m_tree.Describe(),
            "Ostrel.ini=" + Replaced(registry, "\n", "\\n") + "\nfile=x\n");
}

}  // namespace
}  // namespace ostrel::testing
