/*
 * Drives the restore dialog model through its RestoreSelected and SetActive commands against
 * versions stored as folders or archives. Each test checks the project tree afterwards, the boxes
 * the scripted UI recorded, the stored Cleanup key, the dialog's progress setups and how often the
 * observer saw a close. Answers are queued with m_ui.Answer before the command runs, so every
 * question the command shows is answered from that script. The parameterized suites repeat the
 * same checks for each entry of kRestoreFormats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/active_version.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "tests/commands/restore_model_fixture.h"

namespace ostrel::testing {
namespace {

// Expected boxes use the caption|text-and-newline shape that the tests build from a recorded box,
// so Boxes() compares against their concatenation. This is the question asked when Cleanup is off.
constexpr char kReplaceQuestion[] =
    "Restore Selection & Delete All|Are you sure you want to replace project "
    "files that have same name in the selected backup\n";
// Asked instead of kReplaceQuestion when Cleanup is on, as the declined-question test shows by
// expecting the two one after the other.
constexpr char kCleanupQuestion[] =
    "Restore Selection & Delete All|Are you sure you want to restore "
    "selected backup\n";
// Last box of a successful restore; DialogRestoreLeavesTheActiveVersionAlone checks only its text.
constexpr char kComplete[] = "Restore...|Restore operation is complete.\n";

// Version 1 replaces two files of the project and brings a new one.
constexpr char kVersion1[] = "main.cpp=v1\nsub/util.cpp=v1u\nnew.txt=fresh\n";

// Adds helpers on top of RestoreModelTest to break a stored version and to judge the dialog's
// progress reporting.
class RestoreSelectedTest : public RestoreModelTest {
 protected:
  // Removes a version's folder or archive behind the program's back.
  void RemoveVersionOnDisk(const std::string& format, int number) {
    // A folder version sits under the backup folder by its version name; an archive uses the same
    // name plus .7z for 7-Zip and .rar for any other non-folder format.
    const std::string path = Bak() + VersionName(number);
    if (format == "Folders")
      ASSERT_TRUE(DeleteTree(path));
    else
      ASSERT_FALSE(
          platform::DeleteFile(path + (format == "7-Zip" ? ".7z" : ".rar")));
  }

  // Judges every progress setup that the restore made on the dialog's own progress.
  void ExpectRestoringShown() const {
    const std::vector<ProgressSetup> setups = m_dialogProgress.Setups();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(setups.empty());
    for (const ProgressSetup& setup : setups) {
      EXPECT_EQ(setup.event, "Restoring");
      EXPECT_EQ(setup.detail, "");
      EXPECT_EQ(setup.stopButton, "Stop");
      EXPECT_TRUE(setup.stopAllowed);
      EXPECT_TRUE(setup.showFile);
      EXPECT_FALSE(setup.onStop);
    }
    // At least one file must have been reported, so the restore really ran through the progress.
    EXPECT_FALSE(m_dialogProgress.FileLines().empty());
    // The progress must be hidden again once the restore returns.
    EXPECT_FALSE(m_dialogProgress.Showing());
    // The window's own progress belongs to its own commands.
    EXPECT_TRUE(m_progress.Setups().empty());
  }
};

// Runs each test once per format string, read through GetParam().
class RestoreFormatTest : public RestoreSelectedTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(RestoreFormatTest, WithoutCleanupReplacesFilesOfTheSameName) {
  // Row 0 is expected to be version 1, since the tree afterwards holds its content.
  UseVersions(GetParam(), {{1, kVersion1}, {2, "main.cpp=v2\n"}});
  CRestoreModel& dialog = OpenAt(0);
  // Cleanup is off here, which picks the replace question.
  ASSERT_FALSE(dialog.Cleanup());
  m_ui.Answer(Answer::Yes);

  dialog.RestoreSelected();

  // Files that the version lacks (Debug/, readme.txt, sub/notes.txt) survive, same-named files
  // take version 1's content, and new.txt is added.
  EXPECT_EQ(ProjectTree(),
            "Debug/\nDebug/main.obj=o\nmain.cpp=v1\nnew.txt=fresh\n"
            "readme.txt=r\nsub/\nsub/notes.txt=n\nsub/util.cpp=v1u\n");
  EXPECT_EQ(Boxes(), std::string(kReplaceQuestion) + kComplete);
  const std::vector<Shown> shown = m_ui.Record();
  // Every box belongs to the dialog, not to the main window.
  for (const Shown& box : shown) EXPECT_EQ(box.owner, Dialog());
  EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[0].buttons, MessageButtons::YesNoDefaultNo);
  EXPECT_EQ(shown[1].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[1].buttons, MessageButtons::Ok);
  // The Cleanup choice is written back as "0" even though it was never changed.
  EXPECT_EQ(CleanupKey(), "0");
  ExpectRestoringShown();
  // Outside hot mode the dialog stays open after a restore.
  EXPECT_EQ(m_observer.m_nCloses, 0);
  EXPECT_FALSE(dialog.Working());
}

TEST_P(RestoreFormatTest, WithCleanupTheProjectHoldsOnlyTheVersion) {
  UseVersions(GetParam(), {{1, kVersion1}, {2, "main.cpp=v2\n"}});
  CRestoreModel& dialog = OpenAt(0);
  dialog.SetCleanup(true);
  m_ui.Answer(Answer::Yes);

  dialog.RestoreSelected();

  // With Cleanup the project holds only version 1's files; Debug/, readme.txt and sub/notes.txt
  // are gone.
  EXPECT_EQ(ProjectTree(),
            "main.cpp=v1\nnew.txt=fresh\nsub/\nsub/util.cpp=v1u\n");
  EXPECT_EQ(Boxes(), std::string(kCleanupQuestion) + kComplete);
  EXPECT_EQ(CleanupKey(), "1");
  ExpectRestoringShown();
}

// The version is checked before anything in the project folder is
// deleted, Cleanup or not.
TEST_P(RestoreFormatTest, AVanishedVersionLeavesTheProjectAlone) {
  UseVersions(GetParam(), {{1, kVersion1}});
  RemoveVersionOnDisk(GetParam(), 1);
  for (const bool cleanup : {false, true}) {
    // Tags any failure with the Cleanup value of that pass.
    SCOPED_TRACE(cleanup);
    CRestoreModel& dialog = OpenAt(0);
    dialog.SetCleanup(cleanup);
    m_ui.Answer(Answer::Yes);
    // Counted before the call so only this pass's boxes are judged.
    const std::size_t before = m_ui.Count();

    dialog.RestoreSelected();

    const std::vector<Shown> shown = m_ui.Record();
    // Two new boxes: the question answered Yes, then the error as the last one.
    ASSERT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown.back().caption + "|" + shown.back().text + "\n", kError38);
    EXPECT_EQ(shown.back().owner, Dialog());
    // The project still matches its start, so nothing was deleted before the missing version was
    // found.
    EXPECT_EQ(ProjectTree(), kProjectAtStart);
    EXPECT_EQ(CleanupKey(), cleanup ? "1" : "0");
    EXPECT_FALSE(m_dialogProgress.Showing());
  }
}

// Instantiates the format tests for every format in kRestoreFormats.
INSTANTIATE_TEST_SUITE_P(Formats, RestoreFormatTest,
                         ::testing::ValuesIn(kRestoreFormats));

// The key is written before the selection is looked at.
TEST_F(RestoreSelectedTest, WithoutASelectionStillWritesTheCleanupKey) {
  UseVersions("Folders", {{1, kVersion1}});
  for (const bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup);
    // Open() without a row leaves nothing selected, so the error is shown without any question.
    CRestoreModel& dialog = Open();
    dialog.SetCleanup(cleanup);
    const std::size_t before = m_ui.Count();
    dialog.RestoreSelected();
    // Exactly one box, the error.
    ASSERT_EQ(m_ui.Count(), before + 1);
    EXPECT_EQ(m_ui.Last().caption + "|" + m_ui.Last().text + "\n", kError11);
    EXPECT_EQ(CleanupKey(), cleanup ? "1" : "0");
  }
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
}

TEST_F(RestoreSelectedTest, DeclinedQuestionChangesNothing) {
  UseVersions("Folders", {{1, kVersion1}});
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup);
    CRestoreModel& dialog = OpenAt(0);
    dialog.SetCleanup(cleanup);
    // In the first pass No answers the replace question; in the second it answers the cleanup
    // question, as the box list below confirms.
    m_ui.Answer(Answer::No);
    dialog.RestoreSelected();
    EXPECT_EQ(CleanupKey(), cleanup ? "1" : "0");
  }
  EXPECT_EQ(Boxes(), std::string(kReplaceQuestion) + kCleanupQuestion);
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
  // Declining starts no progress and leaves the dialog open.
  EXPECT_TRUE(m_dialogProgress.Setups().empty());
  EXPECT_EQ(m_observer.m_nCloses, 0);
}

// In a hot sequence the dialog closes after Restore however it ended, so
// the sequence goes on with its next project.
TEST_F(RestoreSelectedTest, HotModeClosesTheDialogWhateverTheOutcome) {
  UseVersions("Folders", {{1, kVersion1}});
  // row -1 opens the dialog with nothing selected, and that case queues no answer because no
  // question is asked.
  struct Case {
    const char* what;
    int row;
    std::vector<Answer> answers;
  };
  const Case cases[] = {{"restored", 0, {Answer::Yes}},
                        {"declined", 0, {Answer::No}},
                        {"no selection", -1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRestoreModel& dialog = OpenAt(c.row, /*hot=*/true);
    for (const Answer answer : c.answers) m_ui.Answer(answer);
    // Closes are counted per case because all cases share one observer.
    const int closes = m_observer.m_nCloses;
    dialog.RestoreSelected();
    EXPECT_EQ(m_observer.m_nCloses, closes + 1);
  }
  // Every queued answer was used, so each case with a question reached it.
  EXPECT_TRUE(m_ui.ScriptUsed());
}

// "Stop Hot" stops the restore and ends the hot sequence; the title shows
// which project the dialog is about.
TEST_F(RestoreSelectedTest, StopHotEndsTheHotSequence) {
  UseVersions("Folders", {{1, kVersion1}});
  // Hot mode is set on the model so the stop can be seen to reset it to None.
  m_model.m_hotMode = HotMode::Restore;
  CRestoreModel& dialog = OpenAt(0, /*hot=*/true);
  // Makes the progress report a stop once one file has been restored.
  m_dialogProgress.StopAfterFiles(1);
  m_ui.Answer(Answer::Yes);

  dialog.RestoreSelected();

  EXPECT_EQ(m_model.m_hotMode, HotMode::None);
  // kError37 follows the question where a finished restore would show kComplete.
  EXPECT_EQ(Boxes(), std::string(kReplaceQuestion) + kError37);
  const std::vector<ProgressSetup> setups = m_dialogProgress.Setups();
  ASSERT_FALSE(setups.empty());
  EXPECT_EQ(setups[0].stopButton, "Stop Hot");
  // In hot mode the detail carries the project title, which a plain restore leaves empty.
  EXPECT_EQ(setups[0].detail, "Site");
  EXPECT_FALSE(m_dialogProgress.Showing());
  // Even a stopped restore closes the hot dialog, once.
  EXPECT_EQ(m_observer.m_nCloses, 1);
}

// Only Set Active changes what the window's Restore button restores.
TEST_F(RestoreSelectedTest, DialogRestoreLeavesTheActiveVersionAlone) {
  UseVersions("Folders", {{1, kVersion1}, {2, "main.cpp=v2\n"}});
  // Version 1 becomes active with cleanup before the dialog restores version 2.
  SetActiveVersion(m_model.m_active, VersionName(1), true, "");
  const ActiveVersion before = m_model.m_active.Version();
  // The label is kept to prove the dialog's restore leaves it unchanged.
  const std::string label = m_model.m_active.RestoreButtonText();

  CRestoreModel& dialog = OpenAt(1);
  m_ui.Answer(Answer::Yes);
  dialog.RestoreSelected();

  // ASSERT so the comparisons below only run after a restore that completed.
  ASSERT_EQ(m_ui.Last().text, "Restore operation is complete.");
  const ActiveVersion after = m_model.m_active.Version();
  EXPECT_EQ(after.m_strRestoreSource, before.m_strRestoreSource);
  EXPECT_EQ(after.m_strRestoreTarget, before.m_strRestoreTarget);
  EXPECT_EQ(after.m_strRestoreCommand, before.m_strRestoreCommand);
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::WithCleanup);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), label);
}

class SetActiveTest : public RestoreSelectedTest,
                      public ::testing::WithParamInterface<std::string> {};

TEST_P(SetActiveTest, MakesTheSelectedVersionTheActiveOne) {
  const std::string format = GetParam();
  UseVersions(format, {{1, kVersion1}, {2, "main.cpp=v2\n"}});
  const std::string name = VersionName(2);
  // A folder version needs no extract command; an archive is expected to store the command that
  // ExtractCommand builds from the version name, the backup and work folders and the format's
  // archiver.
  const std::string command =
      format == "Folders"
          ? ""
          : ExtractCommand(name, Bak(), Work(), ArchiverFor(format), format)
                .text;
  for (const bool cleanup : {true, false}) {
    SCOPED_TRACE(cleanup);
    CRestoreModel& dialog = OpenAt(1);
    dialog.SetCleanup(cleanup);
    const int closes = m_observer.m_nCloses;

    dialog.SetActive();

    EXPECT_EQ(m_model.m_active.m_restoreMode,
              cleanup ? RestoreMode::WithCleanup : RestoreMode::WithoutCleanup);
    // The label gains (C) when Cleanup is on and carries the padded number of version 2.
    EXPECT_EQ(
        m_model.m_active.RestoreButtonText(),
        cleanup ? "Restore (C) Backup (00002)" : "Restore Backup (00002)");
    const ActiveVersion version = m_model.m_active.Version();
    EXPECT_EQ(version.m_strRestoreSource, Bak() + name);
    EXPECT_EQ(version.m_strRestoreTarget, Work());
    EXPECT_EQ(version.m_strRestoreCommand, command);
    EXPECT_EQ(CleanupKey(), cleanup ? "1" : "0");
    // SetActive closes the dialog each time it succeeds.
    EXPECT_EQ(m_observer.m_nCloses, closes + 1);
  }
  if (format != "Folders") {
    // Keeps the archive cases from passing with an empty command on both sides.
    EXPECT_NE(command, "");
  }
  // Nothing was restored or asked.
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
  // SetActive shows no box at all.
  EXPECT_EQ(m_ui.Count(), 0u);
  EXPECT_TRUE(m_dialogProgress.Setups().empty());
}

TEST_P(SetActiveTest, ErrorsKeepTheDialogOpen) {
  UseVersions(GetParam(), {{1, kVersion1}});
  CRestoreModel& dialog = Open();
  dialog.SetCleanup(true);
  // Even with no selection, the Cleanup key is written before the error.
  dialog.SetActive();
  EXPECT_EQ(Boxes(), kError11);
  EXPECT_EQ(CleanupKey(), "1");

  RemoveVersionOnDisk(GetParam(), 1);
  // Selecting row 0 after its version was removed gives the missing-version error.
  dialog.SetSelectionMark(0);
  dialog.SetActive();
  EXPECT_EQ(Boxes(), kError11 + kError38);
  EXPECT_EQ(m_ui.Last().owner, Dialog());

  EXPECT_EQ(m_observer.m_nCloses, 0);
  // Neither error sets a version, so the mode stays NoVersion and the button reads plain Restore.
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
}

INSTANTIATE_TEST_SUITE_P(Formats, SetActiveTest,
                         ::testing::ValuesIn(kRestoreFormats));

TEST_F(RestoreSelectedTest, SetActiveMakesAMissingProjectFolder) {
  UseVersions("Folders", {{1, kVersion1}});
  // The project folder is removed so SetActive can be seen to make it again, empty.
  ASSERT_TRUE(DeleteTree(Work()));
  OpenAt(0).SetActive();
  EXPECT_TRUE(platform::IsDirectory(Work()));
  EXPECT_EQ(ProjectTree(), "");
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::WithoutCleanup);
}

TEST_F(RestoreSelectedTest, SetActiveIsOffInHotMode) {
  UseVersions("Folders", {{1, kVersion1}});
  // In hot mode SetActive sets no version and does not close the dialog.
  OpenAt(0, /*hot=*/true).SetActive();
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
  EXPECT_EQ(m_observer.m_nCloses, 0);
}

}  // namespace
}  // namespace ostrel::testing
