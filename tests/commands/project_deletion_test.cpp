/*
 * Tests for deleting projects together with their backups, through DeleteSelections and
 * DeleteAllProjects on a RemovalBench. Each case builds fixture projects under "bak", queues the
 * answers the fake UI will give in order (the confirmation first, then any folder questions), runs
 * the command, and then checks four things: the folder tree as Describe() lists it, the registry
 * text, the list rows, and the recorded message boxes and progress setups. Describe() gives one
 * sorted line per entry, "name/" for a folder and "name=content" for a file, so whole trees can be
 * compared as strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/project_removal.h"
#include "platform/file_system.h"
#include "tests/commands/removal_fixture.h"

namespace ostrel {
namespace {

using testing::FixtureProject;
using testing::kNoPauses;
using testing::OnlyFolders;
using testing::RemovalBench;
using testing::Shown;
using testing::ShownKind;

// The question shown when a backup folder still holds files that are not versions or settings
// files, compared word for word with the recorded box.
constexpr char kNotEmptyQuestion[] =
    "Backup folder is not empty do you want to delete it!";

// A Describe() text without the lines of these entries.
std::string Without(std::string described,
                    const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    // Searching for the entry followed by "=" matches only that file's line, for example
    // "Ostrel.ini=...", and skips folder lines. An entry that is not in the text is passed over.
    const std::size_t at = described.find(entry + "=");
    if (at == std::string::npos) continue;
    // Erases from the entry's start through its newline, the +1 keeping the following line whole.
    // Only the first matching line is removed for each entry.
    described.erase(at, described.find('\n', at) - at + 1);
  }
  return described;
}

// Runs the scope in another working folder and goes back at its end.
class WorkingFolder {
 public:
  // The current path is saved before the switch so that the destructor can return to it, even when
  // a check inside the scope fails.
  explicit WorkingFolder(const std::string& folder)
      : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(m_previous); }
  // Copying is deleted so that each switch is undone exactly once.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path m_previous;
};

// Rows are removed while the list is walked: after a removal the same index
// holds the next row, which must be looked at, not skipped.
TEST(DeleteSelectionsTest, DeletesTheSelectedProjectsAndRenumbersTheRest) {
  // Selected rows are 0-based. The second field lists the titles expected to stay. For example,
  // {1, 2} on P1..P4 deletes P2 and P3 and keeps P1 and P4.
  struct Case {
    std::vector<int> selected;
    std::vector<std::string> kept;
  };
  // Adjacent selections such as {1, 2} and {0, 1, 2, 3} exercise the shifting index: after row 1
  // goes, the old row 2 sits at index 1.
  const Case cases[] = {
      {{1, 2}, {"P1", "P4"}},
      {{2, 3}, {"P1", "P2"}},
      {{0, 3}, {"P2", "P3"}},
      {{0, 1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    RemovalBench bench;
    // Four projects with two versions each. The second argument is the number of versions per
    // project, as the step counts in the later tests show.
    bench.OpenPlain(4, 2);
    const std::string before = bench.m_tree.Describe("bak");
    bench.Select(c.selected);
    // The single queued Yes answers the confirmation, and it is the only box the run may show.
    bench.m_ui.Answer(Answer::Yes);

    EXPECT_TRUE(bench.DeleteSelections());

    EXPECT_EQ(bench.m_tree.Describe("bak"), OnlyFolders(before, c.kept));
    EXPECT_EQ(bench.Registry(), bench.RegistryText(c.kept));
    EXPECT_EQ(bench.ListTitles(), c.kept);
    // Remaining rows are renumbered from their new position as two-digit text: with two kept, the
    // numbers are "01" and "02".
    for (int i = 0; i < int(c.kept.size()); ++i)
      EXPECT_EQ(bench.m_model->m_list.Row(i).number,
                "0" + std::to_string(i + 1));
    EXPECT_FALSE(bench.m_model->m_list.HasSelectionMark());
    EXPECT_EQ(bench.m_ui.Count(), 1u) << "only the question is shown";
    EXPECT_FALSE(bench.m_progress.Recorder().Showing());
  }
}

// Backups deleted while the registry keeps listing their projects: the
// person is told, and the progress is gone.
TEST(DeleteSelectionsTest, ARegistryThatIsNotWrittenIsReported) {
  RemovalBench bench;
  bench.OpenPlain(3, 1);
  bench.Select({1});
  // The backups are still deleted and the command still reports success; only the registry write
  // fails.
  bench.MakeRegistryUnwritable();
  bench.m_ui.Answer(Answer::Yes);

  EXPECT_TRUE(bench.DeleteSelections());

  EXPECT_TRUE(
      RemovalBench::IsError(bench.m_ui.Last(), Error::SettingsNotWritten));
  EXPECT_FALSE(bench.m_progress.Recorder().Showing());
}

// Two projects with three versions each; deleting P2 makes one progress setup whose range equals
// its version count.
TEST(DeleteSelectionsTest, ShowsAStepPerVersionUnderTheProjectsTitle) {
  RemovalBench bench;
  bench.OpenPlain(2, 3);
  bench.Select({1});
  bench.m_ui.Answer(Answer::Yes);

  ASSERT_TRUE(bench.DeleteSelections());

  const auto setups = bench.m_progress.Recorder().Setups();
  ASSERT_EQ(setups.size(), 1u);
  // The event names the command and the detail names the project: "Deleting" and "P2's Backups".
  EXPECT_EQ(setups[0].event, "Deleting");
  EXPECT_EQ(setups[0].detail, "P2's Backups");
  EXPECT_FALSE(setups[0].marquee);
  EXPECT_EQ(setups[0].range, 3);
  EXPECT_TRUE(setups[0].stopAllowed);
  EXPECT_EQ(bench.m_progress.Recorder().Steps(), 3);
  EXPECT_FALSE(bench.m_progress.Recorder().Showing());
}

TEST(DeleteSelectionsTest, DeactivatesTheActiveProjectOnlyWhenDeleted) {
  struct Case {
    const char* active;
    bool stillActive;
  };
  // "p2" differs from the deleted title "P2" only in case, and it stays active, so the title match
  // is case-sensitive.
  const Case cases[] = {{"P2", false}, {"P1", true}, {"p2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    RemovalBench bench;
    bench.OpenPlain(3, 1);
    bench.Activate(c.active);
    bench.Select({1});
    bench.m_ui.Answer(Answer::Yes);

    ASSERT_TRUE(bench.DeleteSelections());
    EXPECT_EQ(bench.m_model->m_active.Project().IsActive(), c.stillActive);
  }
}

TEST(DeleteSelectionsTest, NeedsASelectionMark) {
  struct Case {
    std::vector<int> selected;
    bool clearMark;
    bool can;
  };
  // Each case gives the selected rows, whether the selection mark is then cleared, and whether
  // deleting is allowed. Deletion needs both a selected row and a mark.
  const Case cases[] = {
      {{}, false, false},
      {{0, 1}, true, false},  // rows selected, mark cleared by a click
      {{1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    RemovalBench bench;
    bench.OpenPlain(2, 1);
    bench.Select(c.selected);
    // -1 is the mark a click on empty space leaves, with the rows still selected.
    if (c.clearMark) bench.m_model->m_list.SetSelectionMark(-1);

    EXPECT_EQ(bench.CanDelete(), c.can);
    if (c.can) {
      // When deleting is allowed, no message is shown at all.
      EXPECT_EQ(bench.m_ui.Count(), 0u);
      continue;
    }
    ASSERT_EQ(bench.m_ui.Count(), 1u);
    EXPECT_TRUE(
        RemovalBench::IsError(bench.m_ui.Last(), Error::NoProjectSelected));
    EXPECT_EQ(bench.m_ui.Last().caption, "Selection...");
    EXPECT_EQ(bench.m_ui.Last().owner, bench.m_owner);
  }
}

// After the last version and the settings files, the backup folder goes at
// once when empty; anything else in it needs the person's word. A folder
// left behind makes error 31, shown only after every project was visited
// and the registry was rewritten.
TEST(DeleteSelectionsTest, BackupFolderGoesWhenEmptyOrAgreed) {
  struct Case {
    const char* name;
    bool extraFile;
    std::vector<Answer> folderAnswers;
    std::string p1Left;  // Describe("bak") of what stays of P1
    bool error31;
  };
  // Each case gives what P1's backup folder holds apart from its versions and how the not-empty
  // question is answered.
  const Case cases[] = {
      {"only backups", false, {}, "", false},
      {"other file, No",
       true,
       {Answer::No},
       "P1/\nP1/BakReport.log=report\n",
       true},
      {"other file, Yes", true, {Answer::Yes}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemovalBench bench;
    bench.OpenPlain(2, 2);
    // A file the command does not know, so P1's folder is not empty once its versions are gone.
    if (c.extraFile) bench.m_tree.Write("bak/P1/BakReport.log", "report");
    bench.Select({0, 1});
    // The first answer confirms the deletion; the answers for the folder question are queued after
    // it.
    bench.m_ui.Answer(Answer::Yes);
    for (Answer answer : c.folderAnswers) bench.m_ui.Answer(answer);

    EXPECT_TRUE(bench.DeleteSelections());

    EXPECT_EQ(bench.m_tree.Describe("bak"), c.p1Left);
    EXPECT_EQ(bench.Registry(), bench.RegistryText({}));
    EXPECT_TRUE(bench.m_model->m_list.Empty());
    const std::vector<Shown> shown = bench.m_ui.Record();
    // The number of boxes is the confirmation, plus one per folder question, plus error 31 when a
    // folder stays. For "other file, No" that is 1 + 1 + 1 = 3.
    ASSERT_EQ(shown.size(), 1 + c.folderAnswers.size() + (c.error31 ? 1u : 0u));
    if (c.extraFile) {
      EXPECT_EQ(shown[1].text, kNotEmptyQuestion);
      // The folder question's caption is "Deleting - " followed by the project's title.
      EXPECT_EQ(shown[1].caption, "Deleting - P1");
      EXPECT_EQ(shown[1].icon, MessageIcon::Warning);
      EXPECT_EQ(shown[1].buttons, MessageButtons::YesNoDefaultNo);
    }
    if (c.error31) {
      EXPECT_TRUE(
          RemovalBench::IsError(shown.back(), Error::DeletingBackupFolder));
      EXPECT_EQ(shown.back().owner, bench.m_owner);
    }
    // P2 is still visited after P1's folder was kept, so error 31 does not stop the loop.
    EXPECT_EQ(bench.m_progress.Recorder().Setups().size(), 2u)
        << "both projects were visited";
    EXPECT_FALSE(bench.m_progress.Recorder().Showing());
  }
}

// A project that lists no versions is only taken off the registry: its
// folder and settings stay, and no question is asked about the folder.
TEST(DeleteSelectionsTest, ProjectWithoutBackupsKeepsItsFolder) {
  struct Case {
    const char* name;
    const char* settings;  // null: no "backupSettings.ini"
  };
  // Each case leaves P1 with no usable version list: no settings file, a count of 0, or a negative
  // count even though an entry "1=v1" follows.
  const Case cases[] = {
      {"no settings file", nullptr},
      {"empty index", "[Format]\nAppName=Folders\n[Backup Index]\nNumber=0\n"},
      {"negative count", "[Backup Index]\nNumber=-2\n1=v1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemovalBench bench;
    bench.OpenPlain(2, 1);
    if (c.settings == nullptr)
      platform::DeleteFile(bench.m_tree.Path("bak/P1/backupSettings.ini"));
    else
      bench.m_tree.Write("bak/P1/backupSettings.ini", c.settings);
    const std::string before = bench.m_tree.Describe("bak");
    bench.Select({0});
    bench.m_ui.Answer(Answer::Yes);

    EXPECT_TRUE(bench.DeleteSelections());

    // The whole backup tree is unchanged: no settings file or folder of P1 is removed.
    EXPECT_EQ(bench.m_tree.Describe("bak"), before);
    EXPECT_EQ(bench.Registry(), bench.RegistryText({"P2"}));
    // Only the confirmation is shown, with no folder question.
    EXPECT_EQ(bench.m_ui.Count(), 1u);
    const auto setups = bench.m_progress.Recorder().Setups();
    ASSERT_EQ(setups.size(), 1u);
    // The progress is still set up, but with a range of 0 steps.
    EXPECT_EQ(setups[0].range, 0);
    EXPECT_FALSE(bench.m_progress.Recorder().Showing());
  }
}

// Archive versions are files named by the version and the format's ending;
// look-alikes with another ending stay.
TEST(DeleteSelectionsTest, ArchiveVersionsAreFilesWithTheFormatsEnding) {
  struct Case {
    const char* format;
    std::vector<std::string> lookAlikes;
  };
  // Each case gives a format and files that differ from a version's name only by their ending, all
  // of which must survive.
  const Case cases[] = {
      {"7-Zip", {"v1", "v1.rar", "v1.7z.bak"}},
      {"WinRAR", {"v1", "v1.7z"}},
      {"Tar", {"v1", "v1.Tar"}},  // any other text is the ending itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    RemovalBench bench;
    // One project in the given format with versions v1 and v2, stored as files with that format's
    // ending.
    bench.Open({FixtureProject{"P1", {"v1", "v2"}, c.format}});
    std::vector<std::string> lines = {"P1/\n"};
    for (const std::string& name : c.lookAlikes) {
      bench.m_tree.Write("bak/P1/" + name, "keep");
      lines.push_back("P1/" + name + "=keep\n");
    }
    std::sort(lines.begin(), lines.end());  // as Describe() lists them
    std::string left;
    for (const std::string& line : lines) left += line;
    bench.Select({0});
    bench.m_ui.Answer(Answer::Yes);
    bench.m_ui.Answer(Answer::No);  // keep the folder to see what is left

    EXPECT_TRUE(bench.DeleteSelections());

    EXPECT_EQ(bench.m_tree.Describe("bak"), left);
    // The look-alikes keep P1's folder from being empty, so the kept folder is reported as error
    // 31.
    EXPECT_TRUE(bench.ErrorShown(Error::DeletingBackupFolder));
  }
}

// Version names come from a file anyone can edit. A name that is not one
// entry of the backup folder deletes nothing, neither the folder itself nor
// anything beside or above it, and counts as a failure.
TEST(DeleteSelectionsTest, NamesOutsideTheFolderDeleteNothing) {
  struct Case {
    const char* name;
    const char* format;
    std::vector<std::string> names;
    const char* tree;  // more entries in "bak/"
  };
  // Each case lists version names that would reach the folder itself, its parent, a sibling, a
  // nested path or the root. The tree entries are the files such names could hit once the archive
  // ending is added; all of them must survive.
  const Case cases[] = {
      {"folders",
       "Folders",
       {"..", "", ".", "a/b", "../Other", "/"},
       "P1/a/b/x=1\n"},
      {"archives",
       "7-Zip",
       {"", "..", "../Other/o", "."},
       "P1/.7z=k\nP1/...7z=k\nP1/..7z=k\nOther/o.7z=k\n"},
      {"format text with a path",
       "/../../Other/o",
       {"v"},
       "P1/v/\nOther/o=k\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemovalBench bench;
    // Files outside "bak" and in a sibling project, neither of which may be touched.
    bench.m_tree.Make("outside.txt=k\nbak/Other/kept.txt=k\n");
    // One project with no versions; its version list is written below from the case.
    bench.OpenPlain(1, 0);
    std::string tree = c.tree;
    // Prefixes each line with "bak/". at jumps to the character after each newline, so this
    // depends on the text ending in a newline: the last find lands at size() and ends the loop.
    for (std::size_t at = 0; at < tree.size(); at = tree.find('\n', at) + 1)
      tree.insert(at, "bak/");
    bench.m_tree.Make(tree);
    // Example for "folders": "Number=6" followed by "1=..", "2=", "3=." and so on, one line per
    // name.
    std::string settings =
        "[Format]\nAppName=" + std::string(c.format) +
        "\n[Backup Index]\nNumber=" + std::to_string(c.names.size()) + "\n";
    for (std::size_t i = 0; i < c.names.size(); ++i)
      settings += std::to_string(i + 1) + "=" + c.names[i] + "\n";
    bench.m_tree.Write("bak/P1/backupSettings.ini", settings);
    const std::string before = bench.m_tree.Describe();
    bench.Select({0});
    bench.m_ui.Answer(Answer::Yes);
    bench.m_ui.Answer(Answer::No);

    EXPECT_TRUE(bench.DeleteSelections());

    // The registry and P1's two settings files are left out of the comparison because the command
    // may rewrite or delete them. Every other entry must match the tree as it was before.
    EXPECT_EQ(Without(bench.m_tree.Describe(),
                      {"Ostrel.ini", "bak/P1/backupSettings.ini",
                       "bak/P1/Exclusions.ini"}),
              Without(before, {"Ostrel.ini", "bak/P1/backupSettings.ini",
                               "bak/P1/Exclusions.ini"}));
    // The exclusions file is removed even though every version name was refused.
    EXPECT_FALSE(
        platform::PathExists(bench.m_tree.Path("bak/P1/Exclusions.ini")));
    EXPECT_TRUE(bench.ErrorShown(Error::DeletingBackupFolder));
  }
}

// A backup path that is not absolute would name a folder below whatever the
// working folder is: nothing is deleted through it, and it counts as a
// failure.
TEST(DeleteSelectionsTest, RelativeBackupPathDeletesNothing) {
  struct Case {
    const char* backup;  // as the registry stores it
    const char* tree;    // below the working folder
  };
  // Each case gives the Backup value stored in the registry and the files below the working folder
  // it would name. Each case holds a settings file listing the Folders version v1, next to a v1
  // folder.
  const Case cases[] = {
      {"rel/",
       "rel/backupSettings.ini=[Format]\\nAppName=Folders\\n"
       "[Backup Index]\\nNumber=1\\n1=v1\\n\nrel/v1/\n"},
      {"",
       "backupSettings.ini=[Format]\\nAppName=Folders\\n"
       "[Backup Index]\\nNumber=1\\n1=v1\\n\nv1/\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup);
    RemovalBench bench;
    bench.OpenPlain(2, 1);
    bench.m_tree.Make(c.tree);
    std::string registry = bench.Registry();
    // P1's stored backup path is found as its exact "Backup=" line and swapped for the relative
    // value.
    const std::string stored = "Backup=" + bench.BackupPath("P1") + "\n";
    registry.replace(registry.find(stored), stored.size(),
                     "Backup=" + std::string(c.backup) + "\n");
    bench.m_tree.Write("Ostrel.ini", registry);
    // Reloads the list so that row 0 carries the edited path.
    LoadProjectList(*bench.m_model->m_pRegistry, bench.m_model->m_list);
    const std::string before = bench.m_tree.Describe();
    bench.Select({0});
    bench.m_ui.Answer(Answer::Yes);
    {
      // Makes the tree's root the working folder, so a relative path would resolve into the tree.
      // The block ends before the checks, which restores the previous folder.
      const WorkingFolder inside(bench.m_tree.Root());
      EXPECT_TRUE(bench.DeleteSelections());
    }

    EXPECT_EQ(Without(bench.m_tree.Describe(), {"Ostrel.ini"}),
              Without(before, {"Ostrel.ini"}));
    // P1 still leaves the list even though its backups were refused.
    EXPECT_EQ(bench.ListTitles(), std::vector<std::string>{"P2"});
    EXPECT_TRUE(bench.ErrorShown(Error::DeletingBackupFolder));
  }
}

// Stop between two versions ends the command at once: projects already
// done are off the list, but the registry file is not rewritten, and the
// project being worked on keeps its row, settings and remaining versions.
TEST(DeleteSelectionsTest, StopLeavesTheRegistryAndTheCurrentProject) {
  RemovalBench bench;
  // Three projects with 2, 3 and 1 versions, which gives six steps in all.
  bench.Open({FixtureProject{"P1", {"v1", "v2"}},
              FixtureProject{"P2", {"v1", "v2", "v3"}},
              FixtureProject{"P3", {"v1"}}});
  const std::string registry = bench.Registry();
  const std::string before = bench.m_tree.Describe("bak");
  bench.Select({0, 1, 2});
  bench.m_ui.Answer(Answer::Yes);
  // P1 uses steps 1 and 2, so step 3 is P2's v1. That version is deleted before the stop takes
  // effect.
  bench.m_progress.StopAt(3);  // after P2's first version

  // A stop makes the command return false.
  EXPECT_FALSE(bench.DeleteSelections());

  EXPECT_EQ(bench.ListTitles(), (std::vector<std::string>{"P2", "P3"}));
  EXPECT_EQ(bench.Registry(), registry);
  // What should remain is P1 gone entirely, with P2 and P3 intact except for P2's v1.
  std::string expected = OnlyFolders(before, {"P2", "P3"});
  const std::string firstVersion = "P2/v1/\nP2/v1/data.txt=v1\n";
  ASSERT_NE(expected.find(firstVersion), std::string::npos);
  expected.erase(expected.find(firstVersion), firstVersion.size());
  EXPECT_EQ(bench.m_tree.Describe("bak"), expected);
  EXPECT_EQ(bench.m_progress.Recorder().Steps(), 3);
  EXPECT_TRUE(bench.m_progress.Recorder().Showing())
      << "the caller closes the progress";
  EXPECT_EQ(bench.m_ui.Count(), 1u);
}

// Deletes every project without any selection, then removes the registry file itself, deactivates
// the active project, says goodbye and asks for the window to close.
TEST(DeleteAllTest, DeletesEverythingThenSaysGoodbyeAndCloses) {
  RemovalBench bench;
  bench.OpenPlain(3, 2);
  bench.Activate("P2");
  bench.m_ui.Answer(Answer::Yes);

  EXPECT_TRUE(DeleteAllProjects(*bench.m_model, kNoPauses));

  EXPECT_EQ(bench.m_tree.Describe("bak"), "");
  EXPECT_FALSE(platform::PathExists(bench.m_tree.Path("Ostrel.ini")));
  EXPECT_TRUE(bench.m_model->m_list.Empty());
  EXPECT_FALSE(bench.m_model->m_active.Project().IsActive());
  const std::vector<Shown> shown = bench.m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Good By .. See you...");
  EXPECT_EQ(shown[1].caption, "Clean Settings...");
  EXPECT_EQ(shown[1].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(shown[1].owner, bench.m_owner);
  // Exactly one close request is made, carrying true.
  EXPECT_EQ(bench.m_closes.m_requests, std::vector<bool>{true});
  const auto setups = bench.m_progress.Recorder().Setups();
  ASSERT_EQ(setups.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Each project gets its own setup with the event "Cleaning" and a detail naming that project's
    // backups.
    EXPECT_EQ(setups[i].event, "Cleaning");
    EXPECT_EQ(setups[i].detail, "P" + std::to_string(i + 1) + "'s Backups");
  }
  EXPECT_FALSE(bench.m_progress.Recorder().Showing());
}

TEST(DeleteAllTest, AKeptFolderShowsError31BeforeTheGoodbye) {
  RemovalBench bench;
  bench.OpenPlain(2, 1);
  bench.m_tree.Write("bak/P1/BakReport.log", "report");
  // Yes confirms the deletion; No keeps P1's non-empty folder.
  bench.m_ui.Answer(Answer::Yes);
  bench.m_ui.Answer(Answer::No);

  EXPECT_TRUE(DeleteAllProjects(*bench.m_model, kNoPauses));

  EXPECT_EQ(bench.m_tree.Describe("bak"), "P1/\nP1/BakReport.log=report\n");
  EXPECT_FALSE(platform::PathExists(bench.m_tree.Path("Ostrel.ini")));
  const std::vector<Shown> shown = bench.m_ui.Record();
  // The boxes come in this order: confirmation, folder question, error 31, goodbye.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].caption, "Deleting - P1");
  EXPECT_TRUE(RemovalBench::IsError(shown[2], Error::DeletingBackupFolder));
  EXPECT_EQ(shown[3].text, "Good By .. See you...");
  EXPECT_EQ(bench.m_closes.m_requests, std::vector<bool>{true});
  EXPECT_FALSE(bench.m_progress.Recorder().Showing());
}

TEST(DeleteAllTest, StopKeepsTheRegistryAndTheWindow) {
  RemovalBench bench;
  bench.OpenPlain(2, 2);
  const std::string registry = bench.Registry();
  bench.m_ui.Answer(Answer::Yes);
  // Stop after the first step, which is P1's v1.
  bench.m_progress.StopAt(1);

  EXPECT_FALSE(DeleteAllProjects(*bench.m_model, kNoPauses));

  EXPECT_EQ(bench.Registry(), registry);
  EXPECT_EQ(bench.ListTitles(), (std::vector<std::string>{"P1", "P2"}));
  // P1's v2, its settings and all of P2 remain after the stop.
  EXPECT_EQ(bench.m_tree.Read("bak/P1/v2/data.txt"), "v2");
  EXPECT_TRUE(platform::PathExists(bench.m_tree.Path("bak/P1/Exclusions.ini")));
  EXPECT_TRUE(platform::PathExists(bench.m_tree.Path("bak/P2/v1")));
  EXPECT_EQ(bench.m_ui.Count(), 1u) << "no goodbye";
  // No close is requested when the command stops.
  EXPECT_TRUE(bench.m_closes.m_requests.empty());
}

}  // namespace
}  // namespace ostrel
