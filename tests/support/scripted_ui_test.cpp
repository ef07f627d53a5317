// The recorder every operation test relies on: a wrong answer here would
// make those tests pass for the wrong reason.
#include "tests/support/scripted_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ostrel::testing {
namespace {

// Two answers are queued but three boxes are shown. The OK box in between takes none, so Yes goes
// to the yes/no question and Cancel to the OK/Cancel one.
TEST(ScriptedUi, ScriptedAnswersAreUsedInOrderOkBoxesTakeNone) {
  ScriptedUi ui;
  ui.Answer(ostrel::Answer::Yes);
  ui.Answer(ostrel::Answer::Cancel);
  EXPECT_EQ(ui.MessageBox(nullptr, "done", "Backup...",
                          MessageIcon::Information, MessageButtons::Ok),
            ostrel::Answer::Ok);
  // The record checked below shows that this question reaches MessageBox with YesNo buttons.
  EXPECT_TRUE(ui.AskYesNo(nullptr, "Delete?", "Delete", MessageIcon::Question));
  EXPECT_EQ(ui.MessageBox(nullptr, "Go on?", "Restore", MessageIcon::Warning,
                          MessageButtons::OkCancel),
            ostrel::Answer::Cancel);
  // Both queued answers were consumed, so nothing is left in the script.
  EXPECT_TRUE(ui.ScriptUsed());
  ASSERT_EQ(ui.Count(), 3u);
  EXPECT_EQ(ui.Record()[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ui.Last().caption, "Restore");
}

TEST(ScriptedUi, UnscriptedQuestionFailsAndGetsTheSafeAnswer) {
  ScriptedUi ui;
  ostrel::Answer answer = ostrel::Answer::Yes;
  // EXPECT_NONFATAL_FAILURE catches the ADD_FAILURE and checks that its message contains the
  // question text.
  EXPECT_NONFATAL_FAILURE(
      answer = ui.MessageBox(nullptr, "Delete all?", "Delete",
                             MessageIcon::Question, MessageButtons::YesNo),
      "Delete all?");
  // The safe answer for YesNo is No, replacing the Yes the variable started with.
  EXPECT_EQ(answer, ostrel::Answer::No);
  EXPECT_NONFATAL_FAILURE(
      answer = ui.MessageBox(nullptr, "Overwrite?", "Restore",
                             MessageIcon::Question, MessageButtons::OkCancel),
      "Overwrite?");
  EXPECT_EQ(answer, ostrel::Answer::Cancel);

  // An answer the box cannot give is a script error too.
  ui.Answer(ostrel::Answer::Yes);
  // Yes is popped and rejected for an OkCancel box, which then gets Cancel instead.
  EXPECT_NONFATAL_FAILURE(
      answer = ui.MessageBox(nullptr, "Continue?", "Backup",
                             MessageIcon::Question, MessageButtons::OkCancel),
      "does not fit");
  EXPECT_EQ(answer, ostrel::Answer::Cancel);

  // Starts with a value so that the nullopt checked below must come from the unscripted picker.
  std::optional<std::string> picked = "x";
  EXPECT_NONFATAL_FAILURE(picked = ui.PickFolder(nullptr, "Backup path", ""),
                          "unscripted picker");
  EXPECT_EQ(picked, std::nullopt);
}

// One queue serves both kinds of picker: the folder picker takes the path and the file picker
// takes the cancel.
TEST(ScriptedUi, PicksAreReturnedInOrder) {
  ScriptedUi ui;
  ui.Pick("/home/me/project");
  ui.Pick(std::nullopt);
  EXPECT_EQ(ui.PickFolder(nullptr, "Project path", ""), "/home/me/project");
  FilePickerRequest request;
  request.title = "Export";
  request.save = true;
  EXPECT_EQ(ui.PickFile(nullptr, request), std::nullopt);
  EXPECT_TRUE(ui.ScriptUsed());
  EXPECT_EQ(ui.Last().kind, ShownKind::FilePicker);
  EXPECT_TRUE(ui.Last().fileRequest.save);
}

TEST(ScriptedUi, ProjectDialogsStoreOnlyWhenConfirmedAndAreRecorded) {
  ScriptedUi ui;
  std::vector<std::string> stored;
  // Only this confirmed dialog runs its store. The cancelled one's store would push "x" and must
  // not run.
  ui.Dialog(true, [&](const ProjectDialogTarget& target) {
    stored.push_back(target.backupFolder);
  });
  ui.Dialog(false, [&](const ProjectDialogTarget&) { stored.push_back("x"); });
  EXPECT_TRUE(ui.RunProjectDialog(nullptr, ProjectDialog::BackupFormat,
                                  {"Site", "/b/Site/"}));
  EXPECT_FALSE(ui.RunProjectDialog(nullptr, ProjectDialog::BackupExclusion,
                                   {"Site", "/b/Site/"}));
  EXPECT_TRUE(ui.ScriptUsed());
  EXPECT_EQ(stored, std::vector<std::string>{"/b/Site/"});
  const std::vector<Shown> shown = ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, ShownKind::ProjectDialog);
  // The recorded text is the dialog's name, not anything taken from the target.
  EXPECT_EQ(shown[0].text, "Backup Format");
  EXPECT_EQ(shown[1].text, "Backup Exclusion");
  EXPECT_EQ(shown[1].target.title, "Site");
}

// The question comes from another thread; the lock guards the queue, and join makes yes safe to
// read afterwards.
TEST(ScriptedUi, QuestionsFromWorkerThreadsAreAnswered) {
  ScriptedUi ui;
  ui.Answer(ostrel::Answer::Yes);
  bool yes = false;
  std::thread worker([&] {
    yes = ui.AskYesNo(nullptr, "Stop?", "Backup", MessageIcon::Question);
  });
  worker.join();
  EXPECT_TRUE(yes);
}

// A setup whose only variable part is whether the Stop button is enabled.
ProgressSetup Stoppable(bool allowed) {
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.stopAllowed = allowed;
  return setup;
}

TEST(ScriptedProgress, StopIsPressedOnceAtTheNthFileOfARun) {
  ScriptedProgress progress;
  int onStopCalls = 0;
  ProgressSetup setup = Stoppable(true);
  setup.onStop = [&] { ++onStopCalls; };
  progress.StopAfterFiles(2);

  progress.ShowProgress(setup);
  progress.SetFileLine("a");
  // One file line is shown, which is below the scripted count of 2.
  EXPECT_FALSE(progress.StopRequested());
  progress.SetFileLine("b");
  // The second line reaches the count: onStop has run once and the flag is set.
  EXPECT_TRUE(progress.StopRequested());
  EXPECT_EQ(onStopCalls, 1);
  progress.CloseProgress();
  // CloseProgress clears the flag between runs.
  EXPECT_FALSE(progress.StopRequested());

  // The next run goes through: Stop was pressed once.
  progress.ShowProgress(setup);
  // The press set m_nStopAfter to -1, so three files pass without another stop.
  for (const char* file : {"c", "d", "e"}) progress.SetFileLine(file);
  EXPECT_FALSE(progress.StopRequested());
  progress.CloseProgress();

  EXPECT_EQ(progress.FileLines(),
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(progress.Closes(), 2);
  EXPECT_EQ(onStopCalls, 1);
}

TEST(ScriptedProgress, FilesAreCountedPerRunAndOnlyWhereStopIsAllowed) {
  ScriptedProgress progress;
  progress.StopAfterFiles(2);
  // Two lines appear in a run without a Stop button. The scripted press does not fire, and the
  // manual PressStop returns without effect.
  progress.ShowProgress(Stoppable(false));  // "Please wait...": no button
  progress.SetFileLine("a");
  progress.SetFileLine("b");
  progress.PressStop();
  EXPECT_FALSE(progress.StopRequested());
  progress.CloseProgress();

  // The file count restarts for this run, so the still-pending press waits for its second file,
  // "d".
  progress.ShowProgress(Stoppable(true));
  progress.SetFileLine("c");
  EXPECT_FALSE(progress.StopRequested());
  progress.SetFileLine("d");
  EXPECT_TRUE(progress.StopRequested());
  // Stopping does not end the run; only CloseProgress does.
  EXPECT_TRUE(progress.Showing());
  progress.CloseProgress();
  EXPECT_FALSE(progress.Showing());
}

TEST(ScriptedProgress, StopAfterZeroFilesStopsAsSoonAsShown) {
  ScriptedProgress progress;
  progress.StopAfterFiles(0);
  progress.ShowProgress(Stoppable(true));
  // ShowProgress pressed Stop by itself, before any file line.
  EXPECT_TRUE(progress.StopRequested());
  progress.StepBar();
  progress.StepBar();
  EXPECT_EQ(progress.Steps(), 2);
  ASSERT_EQ(progress.Setups().size(), 1u);
  EXPECT_EQ(progress.Setups()[0].event, "Backing up");
}

}  // namespace
}  // namespace ostrel::testing
