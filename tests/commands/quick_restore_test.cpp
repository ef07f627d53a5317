/*
 * Tests for QuickRestore, which restores the active version into the project folder, and for
 * QuickRestoreAllowedFromTray. When no version is set, QuickRestore instead offers the Restore
 * dialog. The tests build on the RestoreTest fixture. SetActive stores version 1 in a given format
 * and makes it the active version with or without cleanup. Queued answers drive the fake UI, and
 * the tests then compare the project tree, the boxes shown and the progress setups. Without
 * cleanup the version is merged over the project (kReplaced); with cleanup only the version's
 * files remain (kVersionOnly).
 */
#include "commands/quick_restore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/active_version.h"
#include "platform/file_system.h"
#include "tests/engine/versions/restore_fixture.h"

namespace ostrel::testing {
namespace {

constexpr char kQuestionCaption[] = "Restore Selection & Delete All";
constexpr char kCleanupQuestion[] =
    "Are you sure you want to restore selected backup";
constexpr char kReplaceQuestion[] =
    "Are you sure you want to replace Project files that have same name in "
    "the selected backup";

// Version 1 replaces two of the project's files and brings a new folder.
constexpr char kVersion[] =
    "readme.txt=restored\nsub/util.cpp=v1\nnew/n.txt=x\n";
// The project after a restore without cleanup: its own files stay, the two files in the version
// overwrite theirs, and the "new" folder is added.
constexpr char kReplaced[] =
    "Debug/\nDebug/main.obj=o\nmain.cpp=int main() {}\nnew/\nnew/n.txt=x\n"
    "readme.txt=restored\nsub/\nsub/notes.txt=n\nsub/util.cpp=v1\n";
// The project after a restore with cleanup, or after a restore into a missing folder: only the
// version's own entries.
constexpr char kVersionOnly[] =
    "new/\nnew/n.txt=x\nreadme.txt=restored\nsub/\nsub/util.cpp=v1\n";

// One line in the Boxes() format, "caption|text" followed by a newline, for the question asked in
// the given mode.
std::string QuestionBox(bool cleanup) {
  return std::string(kQuestionCaption) + "|" +
         (cleanup ? kCleanupQuestion : kReplaceQuestion) + "\n";
}

// The ending that turns a version name into its archive file. For Folders it is empty, so the
// version's path is its folder.
std::string ArchiveExtension(const std::string& format) {
  if (format == "7-Zip") return ".7z";
  if (format == "WinRAR") return ".rar";
  return "";
}

class QuickRestoreTest : public RestoreTest {
 protected:
  // Version 1 in `format`, made the active version.
  void SetActive(const std::string& format, bool cleanup) {
    UseVersions(format, {{1, kVersion}});
    // The version is set by name together with the cleanup flag, which later decides which
    // question is asked and which tree results.
    SetActiveVersion(m_model.m_active, VersionName(1), cleanup, "");
  }

  // Joins each progress setup as "event(detail) " with a trailing space, in the same form as
  // RestoreCase::events.
  std::string Events() const {
    std::string events;
    for (const ProgressSetup& setup : m_progress.Setups())
      events += setup.event + "(" + setup.detail + ") ";
    return events;
  }
};

// --- No version set: the Restore dialog is offered -----------------------

TEST_F(QuickRestoreTest, WithoutVersionOkOpensTheRestoreDialog) {
  // Records the flag while the dialog is up, to show that it is set during the dialog and cleared
  // afterwards.
  bool openWhileShown = false;
  m_ui.Answer(Answer::Ok);
  m_ui.Dialog(true, [&](const ProjectDialogTarget&) {
    openWhileShown = m_model.m_bRestoreOpen;
  });

  QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
               m_model.m_bRestoreOpen);

  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, ShownKind::MessageBox);
  EXPECT_EQ(shown[0].caption, "Restore...");
  EXPECT_EQ(shown[0].text, "Please select a backup to restore.");
  EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(shown[0].owner, Owner());
  EXPECT_EQ(shown[1].kind, ShownKind::ProjectDialog);
  EXPECT_EQ(shown[1].text, "Restore");
  EXPECT_EQ(shown[1].owner, Owner());
  EXPECT_EQ(shown[1].target.title, "Site");
  EXPECT_EQ(shown[1].target.backupFolder, Bak());
  // A second press of "<" meanwhile would bring this one forward.
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(m_model.m_bRestoreOpen);
  EXPECT_TRUE(m_progress.Setups().empty());
}

TEST_F(QuickRestoreTest, WithoutVersionCancelDoesNothingMore) {
  m_ui.Answer(Answer::Cancel);
  QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
               m_model.m_bRestoreOpen);
  EXPECT_EQ(Boxes(), "Restore...|Please select a backup to restore.\n");
  EXPECT_EQ(m_ui.Count(), 1u);
  EXPECT_TRUE(m_ui.ScriptUsed());
}

// When the flag is already set, no question is asked and the open dialog is brought forward.
TEST_F(QuickRestoreTest, WithoutVersionTheOpenDialogComesForwardUnasked) {
  m_model.m_bRestoreOpen = true;
  m_ui.Dialog(false);

  QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
               m_model.m_bRestoreOpen);

  ASSERT_EQ(m_ui.Count(), 1u);
  EXPECT_EQ(m_ui.Last().kind, ShownKind::ProjectDialog);
  EXPECT_EQ(m_ui.Last().text, "Restore");
  // That dialog is still open: the flag is its owner's to clear.
  EXPECT_TRUE(m_model.m_bRestoreOpen);
}

// --- The active version restored -------------------------------------------

struct RestoreCase {
  std::string format;
  bool cleanup;
  const char* tree;    // the project folder afterwards
  const char* events;  // the progress shown, with its detail line
};

class QuickRestoreFormatTest
    : public QuickRestoreTest,
      public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(QuickRestoreFormatTest, RestoresTheActiveVersion) {
  const RestoreCase& c = GetParam();
  SetActive(c.format, c.cleanup);
  // Stops here when the fixture has skipped the test.
  if (IsSkipped()) return;
  m_ui.Answer(Answer::Yes);

  QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
               m_model.m_bRestoreOpen);

  EXPECT_EQ(ProjectTree(), c.tree);
  // The question, and no message at the end.
  EXPECT_EQ(Boxes(), QuestionBox(c.cleanup));
  const Shown question = m_ui.Record().front();
  EXPECT_EQ(question.icon, MessageIcon::Warning);
  EXPECT_EQ(question.buttons, MessageButtons::YesNoDefaultNo);
  EXPECT_EQ(question.owner, Owner());

  // Archive formats show one more Restoring step first. With cleanup, a Deleting step comes just
  // before the final Restoring.
  EXPECT_EQ(Events(), c.events);
  for (const ProgressSetup& setup : m_progress.Setups()) {
    const bool restoring = setup.event == "Restoring";
    // Only Restoring steps allow a stop and show the current file; every setup labels its button
    // "Stop".
    EXPECT_EQ(setup.stopAllowed, restoring) << setup.event;
    EXPECT_EQ(setup.showFile, restoring) << setup.event;
    EXPECT_EQ(setup.stopButton, "Stop");
  }
  EXPECT_FALSE(m_progress.Showing());
  // The restore leaves the active version set for the next press.
  EXPECT_EQ(m_model.m_active.m_restoreMode,
            c.cleanup ? RestoreMode::WithCleanup : RestoreMode::WithoutCleanup);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, QuickRestoreFormatTest,
    ::testing::Values(
        RestoreCase{"Folders", false, kReplaced, "Restoring(Site) "},
        RestoreCase{"Folders", true, kVersionOnly,
                    "Deleting(Site) Restoring(Site) "},
        RestoreCase{"7-Zip", false, kReplaced,
                    "Restoring(Site) Restoring(Site) "},
        RestoreCase{"7-Zip", true, kVersionOnly,
                    "Restoring(Site) Deleting(Site) Restoring(Site) "},
        RestoreCase{"WinRAR", false, kReplaced,
                    "Restoring(Site) Restoring(Site) "},
        RestoreCase{"WinRAR", true, kVersionOnly,
                    "Restoring(Site) Deleting(Site) Restoring(Site) "}),
    [](const auto& info) {
      // Test names may not contain '-', so "7-Zip" is written as "SevenZip".
      std::string name =
          info.param.format == "7-Zip" ? "SevenZip" : info.param.format;
      return name + (info.param.cleanup ? "Cleanup" : "Replace");
    });

TEST_F(QuickRestoreTest, DeclinedQuestionChangesNothing) {
  // Both modes run in one fixture, each making its own active version first.
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "replace");
    SetActive("Folders", cleanup);
    const std::string before = ProjectTree();
    m_ui.Answer(Answer::No);

    QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
                 m_model.m_bRestoreOpen);

    EXPECT_EQ(ProjectTree(), before);
    EXPECT_TRUE(m_progress.Setups().empty());
    // The last box shown is the declined question.
    EXPECT_EQ(m_ui.Last().text, cleanup ? kCleanupQuestion : kReplaceQuestion);
  }
  EXPECT_TRUE(m_ui.ScriptUsed());
}

// A version deleted outside the program after Set Active: nothing of the
// project is touched, not even with Cleanup.
TEST_F(QuickRestoreTest, VanishedVersionIsErrorAndLeavesTheProject) {
  for (const std::string format : {"Folders", "7-Zip"}) {
    for (const bool cleanup : {false, true}) {
      SCOPED_TRACE(format + (cleanup ? " cleanup" : " replace"));
      SetActive(format, cleanup);
      if (IsSkipped()) return;
      // Removes the stored version, whether it is a folder or an archive file, after it was made
      // active.
      std::filesystem::remove_all(Bak() + VersionName(1) +
                                  ArchiveExtension(format));
      const std::string before = ProjectTree();
      const std::size_t shownBefore = m_ui.Count();
      m_ui.Answer(Answer::Yes);

      QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
                   m_model.m_bRestoreOpen);

      EXPECT_EQ(ProjectTree(), before);
      const std::vector<Shown> shown = m_ui.Record();
      // Two new boxes appear, the question and then error #38, and nothing in the project changes.
      ASSERT_EQ(shown.size(), shownBefore + 2);
      EXPECT_EQ(shown.back().caption, "Restore");
      EXPECT_EQ(shown.back().text,
                "Error #38 Selected backup dose not exists!");
      EXPECT_EQ(shown.back().owner, Owner());
      EXPECT_FALSE(m_progress.Showing());
    }
  }
}

TEST_F(QuickRestoreTest, MissingProjectFolderIsMade) {
  SetActive("Folders", false);
  // With the project folder gone, even a restore without cleanup yields only the version's files.
  std::filesystem::remove_all(Work());
  m_ui.Answer(Answer::Yes);

  QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
               m_model.m_bRestoreOpen);

  EXPECT_EQ(ProjectTree(), kVersionOnly);
  EXPECT_EQ(Boxes(), QuestionBox(false));
}

// Stop after the first file: without Cleanup what was copied stays with
// the rest of the project; with Cleanup the project folder is gone.
TEST_F(QuickRestoreTest, StopDuringAFolderRestore) {
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "replace");
    SetActive("Folders", cleanup);
    // A stop is requested once one file has been copied.
    m_progress.StopAfterFiles(1);
    m_ui.Answer(Answer::Yes);

    QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
                 m_model.m_bRestoreOpen);

    EXPECT_EQ(m_ui.Last().caption, "Operation stopped");
    EXPECT_EQ(m_ui.Last().text, "Error #37 Operation is stopped by user!");
    EXPECT_FALSE(m_progress.Showing());
    if (cleanup) {
      // With cleanup the project is deleted before the copying starts, so a stop leaves no project
      // folder.
      EXPECT_FALSE(platform::PathExists(Work()));
    } else {
      const std::string tree = ProjectTree();
      // Without cleanup the project's own files are still there after the stop.
      EXPECT_NE(tree.find("main.cpp=int main() {}\n"), std::string::npos);
      EXPECT_NE(tree.find("Debug/main.obj=o\n"), std::string::npos);
    }
  }
}

// --- The tray's Restore -----------------------------------------------------

TEST_F(QuickRestoreTest, TrayAllowsItOnlyWithAProjectAndNoHotSequence) {
  struct Case {
    bool active;
    HotMode hotMode;
    bool allowed;
  };
  // Each case gives whether a project is active, the hot mode, and whether the tray may restore.
  // It may only when a project is active and the hot mode is None.
  const Case cases[] = {{true, HotMode::None, true},
                        {false, HotMode::None, false},
                        {true, HotMode::Restore, false},
                        {true, HotMode::Backup, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.active << " " << static_cast<int>(c.hotMode));
    if (c.active)
      m_model.m_active.SetProject({"03", "Site", Work(), Bak()});
    else
      m_model.m_active.Deactivate();
    const std::size_t shownBefore = m_ui.Count();

    EXPECT_EQ(QuickRestoreAllowedFromTray(
                  m_model.Context(), m_model.m_active.Project(), c.hotMode),
              c.allowed);

    if (c.allowed) {
      // An allowed restore shows nothing; a refused one shows a single warning box.
      EXPECT_EQ(m_ui.Count(), shownBefore);
    } else {
      ASSERT_EQ(m_ui.Count(), shownBefore + 1);
      const Shown box = m_ui.Last();
      EXPECT_EQ(box.caption, "Restore Project...");
      EXPECT_EQ(box.text, "No Project selected!");
      EXPECT_EQ(box.icon, MessageIcon::Warning);
      EXPECT_EQ(box.buttons, MessageButtons::Ok);
      EXPECT_EQ(box.owner, Owner());
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
