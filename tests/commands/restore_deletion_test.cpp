#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "commands/active_version.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "tests/commands/restore_model_fixture.h"

namespace ostrel::testing {
namespace {

constexpr char kNotEmptyQuestion[] =
    "Deleting - Site|Backup folder is not empty do you want to delete it!\n";

class RestoreDeletionTest : public RestoreModelTest {
 protected:
  // Three versions; version 2 brings its own main.cpp.
  void UseThreeVersions(const std::string& format) {
    UseVersions(
        format,
        {{1, "a.txt=one\n"}, {2, "main.cpp=v2\n"}, {3, "a.txt=three\n"}});
  }
  // Counters as a project with a limit of 5 and three backups has them.
  void SetCounters() {
    CProfileFile settings(m_model.m_active.Settings().GetPath());
    ASSERT_TRUE(settings.WriteString("Number Of Backups", "Number", "5"));
    ASSERT_TRUE(settings.WriteString("Number Of Backups", "Last Bak", "3"));
    ASSERT_TRUE(settings.WriteString("Number Of Backups", "ActualNum", "3"));
  }
  bool SettingsFilesThere() const {
    return platform::PathExists(Bak() + "backupSettings.ini") &&
           platform::PathExists(Bak() + "Exclusions.ini");
  }
  std::string DeleteMark() const {
    return m_model.m_pRegistry->ReadString("Site", "Delete");
  }

  static void ExpectDeletingSetup(const ProgressSetup& setup, int range,
                                  bool hot) {
    EXPECT_EQ(setup.event, "Deleting");
    EXPECT_FALSE(setup.marquee);
    EXPECT_EQ(setup.range, range);
    EXPECT_TRUE(setup.stopAllowed);
    EXPECT_EQ(setup.stopButton, hot ? "Stop Hot" : "Stop");
    EXPECT_EQ(setup.detail, hot ? "Site" : "");
  }
};

class RestoreThenDeleteFormatTest
    : public RestoreDeletionTest,
      public ::testing::WithParamInterface<std::string> {};

TEST_P(RestoreThenDeleteFormatTest, RestoresThenDeletesEveryVersion) {
  UseThreeVersions(GetParam());
  SetCounters();
  SetActiveVersion(m_model.m_active, VersionName(1), true, "");
  CRestoreModel& dialog = OpenAt(1);
  const int told = m_observer.m_nListChanges;
  m_ui.Answer(Answer::Yes);

  dialog.RunRestoreThenDelete(kNoPauses);

  EXPECT_EQ(ProjectTree(),
            "Debug/\nDebug/main.obj=o\nmain.cpp=v2\nreadme.txt=r\n"
            "sub/\nsub/notes.txt=n\nsub/util.cpp=u\n");
  EXPECT_EQ(Versions(), "");
  EXPECT_EQ(Index(), "Number=0\nLast Bak=0\nActualNum=0\n--\nNumber=0\n");
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
  EXPECT_EQ(m_model.m_active.Version().m_strRestoreSource, "");
  EXPECT_TRUE(dialog.Rows().empty());
  EXPECT_EQ(m_observer.m_nListChanges, told + 1);
  EXPECT_EQ(m_observer.m_nCloses, 1);
  EXPECT_EQ(Boxes(), kRestoreThenDeleteQuestion);
  EXPECT_EQ(m_ui.Last().owner, Dialog());

  const std::vector<ProgressSetup> setups = m_dialogProgress.Setups();
  ASSERT_GE(setups.size(), 2u);
  EXPECT_EQ(setups.front().event, "Restoring");
  ExpectDeletingSetup(setups.back(), 3, /*hot=*/false);
  EXPECT_EQ(m_dialogProgress.Steps(), 3);
  EXPECT_FALSE(m_dialogProgress.Showing());
  EXPECT_FALSE(dialog.Working());
}

INSTANTIATE_TEST_SUITE_P(Formats, RestoreThenDeleteFormatTest,
                         ::testing::ValuesIn(kRestoreFormats));

// Stop between two versions: those deleted so far are gone, the index and
// counters stay as they were, and the dialog stays open (in hot mode too,
// where Stop Hot also ends the sequence).
TEST_F(RestoreDeletionTest, RestoreThenDeleteStoppedHalfWay) {
  for (const bool hot : {false, true}) {
    SCOPED_TRACE(hot);
    UseThreeVersions("Folders");
    SetCounters();
    const std::string index = Index();
    m_model.m_hotMode = hot ? HotMode::Restore : HotMode::None;
    m_dialogProgress.StopAfterSteps(m_dialogProgress.Steps() + 1);
    CRestoreModel& dialog = OpenAt(0, hot);
    const int closes = m_observer.m_nCloses;
    m_ui.Answer(Answer::Yes);

    EXPECT_EQ(dialog.RestoreThenDeleteAll(kNoPauses), 0);

    EXPECT_EQ(Versions(), "Site(00002)/\nSite(00003)/\n");
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(dialog.Rows().size(), 3u);
    EXPECT_FALSE(m_dialogProgress.Showing());
    // No error follows the question: a Stop here is no failure.
    EXPECT_EQ(m_ui.Last().caption, "Restore Selection & Delete All");
    ExpectDeletingSetup(m_dialogProgress.Setups().back(), 3, hot);
    EXPECT_EQ(m_model.m_hotMode, HotMode::None);
    EXPECT_EQ(m_observer.m_nCloses, closes);
    // The worker leaves the dialog open as well.
    m_ui.Answer(Answer::No);
    dialog.RunRestoreThenDelete(kNoPauses);
    EXPECT_EQ(m_observer.m_nCloses, closes);
  }
}

TEST_F(RestoreDeletionTest, RestoreThenDeleteDeclinedChangesNothing) {
  for (const bool hot : {false, true}) {
    SCOPED_TRACE(hot);
    UseThreeVersions("Folders");
    SetActiveVersion(m_model.m_active, VersionName(2), false, "");
    const std::string index = Index();
    CRestoreModel& dialog = OpenAt(0, hot);
    m_ui.Answer(Answer::No);
    EXPECT_EQ(dialog.RestoreThenDeleteAll(kNoPauses), 0);
    m_ui.Answer(Answer::No);
    dialog.RunRestoreThenDelete(kNoPauses);

    EXPECT_EQ(ProjectTree(), kProjectAtStart);
    EXPECT_EQ(Versions(), "Site(00001)/\nSite(00002)/\nSite(00003)/\n");
    EXPECT_EQ(Index(), index);
    EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::WithoutCleanup);
    EXPECT_EQ(m_observer.m_nCloses, 0);
  }
  std::string asked;
  for (int question = 0; question < 4; ++question)
    asked += kRestoreThenDeleteQuestion;
  EXPECT_EQ(Boxes(), asked);
  EXPECT_TRUE(m_dialogProgress.Setups().empty());
}

// A restore that cannot happen deletes nothing.
TEST_F(RestoreDeletionTest, RestoreThenDeleteFailuresDeleteNothing) {
  UseThreeVersions("Folders");
  const std::string index = Index();
  CRestoreModel& dialog = Open();
  dialog.RunRestoreThenDelete(kNoPauses);
  EXPECT_EQ(Boxes(), kError11);

  ASSERT_TRUE(DeleteTree(Bak() + VersionName(2)));
  dialog.SetSelectionMark(1);
  dialog.SetCleanup(true);
  m_ui.Answer(Answer::Yes);
  EXPECT_EQ(dialog.RestoreThenDeleteAll(kNoPauses), 0);
  EXPECT_EQ(Boxes(), kError11 + kRestoreThenDeleteQuestion + kError38);

  EXPECT_EQ(ProjectTree(), kProjectAtStart);
  EXPECT_EQ(Versions(), "Site(00001)/\nSite(00003)/\n");
  EXPECT_EQ(Index(), index);
  EXPECT_FALSE(m_dialogProgress.Showing());
  EXPECT_EQ(m_observer.m_nCloses, 0);
}

// Versions deleted while the index cannot be written: the deletion is not
// passed off as done. Error 50 says so, the dialog stays open, and the
// active version, deleted with the rest, is forgotten all the same.
TEST_F(RestoreDeletionTest, RestoreThenDeleteWithAnUnwritableIndexSaysSo) {
  UseThreeVersions("Folders");
  SetActiveVersion(m_model.m_active, VersionName(1), true, "");
  CRestoreModel& dialog = OpenAt(1);
  // The settings file is written only where it is no link.
  const std::string settings = Bak() + "backupSettings.ini";
  m_tree.Make("elsewhere/");
  ASSERT_EQ(std::rename(settings.c_str(),
                        m_tree.Path("elsewhere/settings.ini").c_str()),
            0);
  ASSERT_EQ(
      symlink(m_tree.Path("elsewhere/settings.ini").c_str(), settings.c_str()),
      0);
  const std::string index = m_tree.Read("elsewhere/settings.ini");
  m_ui.Answer(Answer::Yes);

  dialog.RunRestoreThenDelete(kNoPauses);

  EXPECT_EQ(Versions(), "");
  EXPECT_EQ(m_tree.Read("elsewhere/settings.ini"), index);
  EXPECT_EQ(Boxes(), std::string(kRestoreThenDeleteQuestion) +
                         "Settings...|Error #50 The settings could not be "
                         "saved!\nThe folder that holds them is full, "
                         "read-only or failing.\n");
  EXPECT_EQ(m_observer.m_nCloses, 0);
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
  EXPECT_FALSE(m_dialogProgress.Showing());
}

// Delete All with nothing left in the backup folder but the two settings
// files: the folder goes without a question.
TEST_F(RestoreDeletionTest, DeleteAllRemovesAnEmptiedBackupFolderUnasked) {
  SetActiveVersion(m_model.m_active, "Site(00001)", true, "");
  CRestoreModel& dialog = Open();
  m_ui.Answer(Answer::Yes);

  dialog.RunDeleteAll(kNoPauses);

  EXPECT_FALSE(platform::PathExists(Bak()));
  EXPECT_EQ(Boxes(), kDeleteAllQuestion);
  EXPECT_EQ(m_ui.Last().icon, MessageIcon::Warning);
  EXPECT_EQ(m_ui.Last().owner, Dialog());
  EXPECT_EQ(DeleteMark(), "1");
  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_model.m_active.RestoreButtonText(), "Restore");
  EXPECT_EQ(m_observer.m_nCloses, 1);
  const std::vector<ProgressSetup> setups = m_dialogProgress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  ExpectDeletingSetup(setups[0], 1, /*hot=*/false);
  EXPECT_EQ(m_dialogProgress.Steps(), 1);
  EXPECT_FALSE(m_dialogProgress.Showing());
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
}

// A project list that cannot take the mark: the deletion is done all the
// same, and error 50 tells that the list could not note it.
TEST_F(RestoreDeletionTest, DeleteAllWithAnUnwritableListSaysSo) {
  CRestoreModel& dialog = Open();
  std::filesystem::remove(m_tree.Path("Ostrel.ini"));
  m_tree.Make("Ostrel.ini/");
  m_ui.Answer(Answer::Yes);

  dialog.RunDeleteAll(kNoPauses);

  EXPECT_FALSE(platform::PathExists(Bak()));
  EXPECT_EQ(Boxes(), std::string(kDeleteAllQuestion) +
                         "Settings...|Error #50 The settings could not be "
                         "saved!\nThe folder that holds them is full, "
                         "read-only or failing.\n");
  EXPECT_EQ(m_ui.Last().owner, Dialog());
  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  EXPECT_EQ(m_observer.m_nCloses, 1);
}

class DeleteAllFormatTest
    : public RestoreDeletionTest,
      public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

// Something besides the versions (the report) keeps the folder unless the
// person agrees; the versions and settings files go either way.
TEST_P(DeleteAllFormatTest, ANonEmptyBackupFolderGoesOnlyWhenAgreed) {
  const auto& [format, agree] = GetParam();
  UseThreeVersions(format);
  m_tree.Write("bak/BakReport.log", "report");
  CRestoreModel& dialog = Open();
  m_ui.Answer(Answer::Yes);
  m_ui.Answer(agree ? Answer::Yes : Answer::No);

  dialog.RunDeleteAll(kNoPauses);

  EXPECT_EQ(Boxes(), std::string(kDeleteAllQuestion) + kNotEmptyQuestion);
  if (agree) {
    EXPECT_FALSE(platform::PathExists(Bak()));
  } else {
    EXPECT_EQ(EntriesOf(Bak()), "BakReport.log\n");
  }
  EXPECT_EQ(DeleteMark(), "1");
  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  EXPECT_EQ(m_observer.m_nCloses, 1);
  ExpectDeletingSetup(m_dialogProgress.Setups().back(), 4, /*hot=*/false);
  EXPECT_EQ(m_dialogProgress.Steps(), 4);
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndAnswers, DeleteAllFormatTest,
    ::testing::Combine(::testing::ValuesIn(kRestoreFormats),
                       ::testing::Bool()));

// Declined or stopped, Delete All leaves the settings, the registry and
// the active project; a hot dialog closes all the same.
TEST_F(RestoreDeletionTest, DeleteAllDeclinedOrStoppedKeepsTheProject) {
  struct Case {
    const char* what;
    bool hot;
    bool stop;
    const char* versions;
  };
  const Case cases[] = {
      {"declined", false, false, "Site(00001)/\nSite(00002)/\nSite(00003)/\n"},
      {"declined hot", true, false,
       "Site(00001)/\nSite(00002)/\nSite(00003)/\n"},
      {"stopped", false, true, "Site(00002)/\nSite(00003)/\n"},
      {"stopped hot", true, true, "Site(00002)/\nSite(00003)/\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseThreeVersions("Folders");
    m_model.m_hotMode = c.hot ? HotMode::Restore : HotMode::None;
    CRestoreModel& dialog = Open(c.hot);
    const int closes = m_observer.m_nCloses;
    const std::size_t setups = m_dialogProgress.Setups().size();
    m_ui.Answer(c.stop ? Answer::Yes : Answer::No);
    if (c.stop) m_dialogProgress.StopAfterSteps(m_dialogProgress.Steps() + 1);

    dialog.RunDeleteAll(kNoPauses);

    EXPECT_EQ(Versions(), c.versions);
    EXPECT_TRUE(SettingsFilesThere());
    EXPECT_EQ(DeleteMark(), "0");
    EXPECT_TRUE(m_model.m_active.Project().IsActive());
    EXPECT_FALSE(m_dialogProgress.Showing());
    EXPECT_EQ(m_dialogProgress.Setups().size(), setups + (c.stop ? 1 : 0));
    if (c.stop) {
      ExpectDeletingSetup(m_dialogProgress.Setups().back(), 4, c.hot);
    }
    // Stop Hot also ends the hot sequence.
    EXPECT_EQ(m_model.m_hotMode,
              c.hot && !c.stop ? HotMode::Restore : HotMode::None);
    EXPECT_EQ(m_observer.m_nCloses, closes + (c.hot ? 1 : 0));
  }
}

// A project kept inside its own backup folder survives Delete All: the
// folder stays, unasked.
TEST_F(RestoreDeletionTest, DeleteAllKeepsABackupFolderHoldingTheProject) {
  UseThreeVersions("Folders");
  m_tree.Make("bak/proj/keep.txt=k");
  // Made active again with its project inside its backup folder; its
  // format comes with its opened files, as on every activation.
  m_model.m_active.SetProject({"03", "Site", Bak() + "proj/", Bak()});
  OpenSettingsFiles(m_model.m_active);
  CRestoreModel& dialog = Open();
  m_ui.Answer(Answer::Yes);

  dialog.RunDeleteAll(kNoPauses);

  EXPECT_EQ(Boxes(), kDeleteAllQuestion);
  EXPECT_EQ(EntriesOf(Bak()), "proj/\n");
  EXPECT_EQ(m_tree.Read("bak/proj/keep.txt"), "k");
  EXPECT_EQ(DeleteMark(), "1");
  EXPECT_EQ(m_observer.m_nCloses, 1);
}

// Names from the file are outside input: "..", "." or a path never stand
// for the backup folder, its parent or anything else; the rest goes on.
TEST_F(RestoreDeletionTest, DeleteAllBackupsPassesOverUnusableNames) {
  SetSettings(SiteSettings(0, "Folders", "non",
                           "[Backup Index]\nNumber=6\n1=..\n2=.\n"
                           "4=sub/../..\n5=v5\n6=/\n"));
  m_tree.Make("bak/v5/a.txt=x");
  CRestoreModel& dialog = Open();

  EXPECT_TRUE(dialog.DeleteAllBackups(kNoPauses));

  EXPECT_EQ(Versions(), "");
  EXPECT_TRUE(SettingsFilesThere());
  EXPECT_EQ(ProjectTree(), kProjectAtStart);
  EXPECT_TRUE(platform::PathExists(m_tree.Path("Ostrel.ini")));
  EXPECT_EQ(m_dialogProgress.Steps(), 6);
}

TEST_F(RestoreDeletionTest, DeleteAllBackupsOfAnUnknownFormatDeletesNothing) {
  SetSettings(
      SiteSettings(0, "Zip", "non", "[Backup Index]\nNumber=1\n1=v1\n"));
  m_tree.Make("bak/v1/a.txt=x\nbak/v1.Zip=x");
  EXPECT_TRUE(Open().DeleteAllBackups(kNoPauses));
  EXPECT_EQ(Versions(), "v1.Zip\nv1/\n");
}

// A Stop pressed before the first version ends it before anything goes.
TEST_F(RestoreDeletionTest, DeleteAllBackupsHonoursAnEarlierStop) {
  UseThreeVersions("Folders");
  CRestoreModel& dialog = Open();
  ProgressSetup setup;
  setup.stopAllowed = true;
  m_dialogProgress.ShowProgress(setup);
  m_dialogProgress.PressStop();
  EXPECT_FALSE(dialog.DeleteAllBackups(kNoPauses));
  EXPECT_EQ(Versions(), "Site(00001)/\nSite(00002)/\nSite(00003)/\n");
  EXPECT_EQ(m_dialogProgress.Steps(), 0);
}

// Holds the first run shown, so a worker stays busy while the test tries
// the other commands.
class GateProgress : public ScriptedProgress {
 public:
  void ShowProgress(const ProgressSetup& setup) override {
    ScriptedProgress::ShowProgress(setup);
    std::unique_lock lock(m_gate);
    if (m_bHeld) return;
    m_bHeld = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_bReleased; });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(m_gate);
    m_changed.wait(lock, [this] { return m_bHeld; });
  }
  void Release() {
    std::lock_guard lock(m_gate);
    m_bReleased = true;
    m_changed.notify_all();
  }

 private:
  std::mutex m_gate;
  std::condition_variable m_changed;
  bool m_bHeld = false;
  bool m_bReleased = false;
};

TEST_F(RestoreDeletionTest, OneWorkerAtATime) {
  UseThreeVersions("Folders");
  GateProgress progress;
  CRestoreModel dialog(Host(), progress, false, Dialog());
  dialog.SetObserver(&m_observer);
  dialog.Initialise();
  dialog.SetSelectionMark(1);
  m_ui.Answer(Answer::Yes);
  std::thread worker([&dialog] { dialog.RestoreSelected(); });
  progress.WaitUntilHeld();
  EXPECT_TRUE(dialog.Working());

  // Each of these would ask first; none runs while the restore does.
  dialog.RunDeleteAll(kNoPauses);
  dialog.RunRestoreThenDelete(kNoPauses);
  dialog.RestoreSelected();
  dialog.SetActive();
  const std::string shown = Boxes();

  progress.Release();
  worker.join();
  EXPECT_EQ(shown,
            "Restore Selection & Delete All|Are you sure you want to replace "
            "project files that have same name in the selected backup\n");
  EXPECT_FALSE(dialog.Working());
  EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(Versions(), "Site(00001)/\nSite(00002)/\nSite(00003)/\n");
  EXPECT_EQ(m_ui.Last().text, "Restore operation is complete.");
}

}  // namespace
}  // namespace ostrel::testing
