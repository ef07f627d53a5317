// A backup meets a busy project, a crashed run's leftovers and an index it
// cannot write: none of them costs a recorded version, and none blocks the
// next backup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "commands/backup_current_project.h"
#include "engine/versions/backup_operation.h"
#include "engine/versions/version_commit.h"
#include "platform/clock.h"
#include "platform/folder_lock.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/engine/versions/backup_fixture.h"
#include "tests/support/scoped_env.h"

namespace ostrel::testing {
namespace {

constexpr char kFolderFailingBox[] =
    "Backup...|Error #47 The backup folder is full or cannot be written!\n"
    "Nothing was backed up; every earlier version is kept.\n";

class BackupFaultsTest : public BackupTest {
 protected:
  // A backup of "Site" as the window asks for it, in `format`.
  BackupRequest Request(const std::string& format,
                        const std::string& archiver = "") const {
    BackupRequest request;
    request.title = "Site";
    request.projectFolder = Work();
    request.backupFolder = Bak();
    request.format = format;
    request.archiver = archiver;
    return request;
  }

  void Backup() {
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
  }

  // The error number RunBackupSteps ends with, or -1 when it ends well.
  int RunSteps(const BackupRequest& request, Progress& progress) {
    try {
      RunBackupSteps(request, m_ui, progress);
    } catch (const CExcp& e) {
      return ErrorNumber(e.m_nError);
    }
    return -1;
  }
};

// Presses Stop the moment the pack shows its progress, as a person would
// once the bar says "Compressing".
class StopWhenPacking : public ScriptedProgress {
 public:
  void ShowProgress(const ProgressSetup& setup) override {
    ScriptedProgress::ShowProgress(setup);
    if (setup.event == "Compressing") PressStop();
  }
};

// A second backup of the project while the first holds the backup folder
// waits, then says so; the first run's work is untouched.
TEST_F(BackupFaultsTest, SecondBackupOfABusyProjectFailsWithoutTouchingIt) {
  Backup();
  const std::string settings = SettingsText();
  std::error_code error;
  const auto held =
      platform::FolderLock::Acquire(Bak(), std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();

  BackupRequest request = Request("Folders");
  request.lockWait = std::chrono::milliseconds(100);
  EXPECT_EQ(RunSteps(request, m_progress), 48);
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(SettingsText(), settings);
  EXPECT_FALSE(m_progress.Showing());
}

// A run killed mid-copy leaves its staging folder, under the very name the
// next run of the same minute plans: that run clears it and succeeds.
TEST_F(BackupFaultsTest, KilledRunsLeftoversNeitherBlockNorEnterTheNext) {
  const std::time_t now = platform::Now();
  for (std::time_t when : {now, now + 60}) {
    const std::string name = VersionName("Site", 1, when);
    m_tree.Write("bak/" + std::string(".ostrel-new.") + name + "/half.cpp",
                 "half");
  }

  Backup();

  EXPECT_EQ(Boxes(), "");
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1),
            "main.cpp=int main() {}\nreadme.txt=r\nsub/\nsub/notes.txt=n\n"
            "sub/util.cpp=u\n");
}

// With a full limit of one, an index that cannot be written (here a link
// planted at its place) must not cost the only version.
TEST_F(BackupFaultsTest, UnwritableIndexKeepsTheOnlyVersion) {
  SetSettings(SiteSettings(1));
  Backup();
  const std::string first = VersionTree(1);
  m_tree.Write("outside.ini", SettingsText());
  ASSERT_FALSE(platform::DeleteFile(Bak() + "backupSettings.ini"));
  ASSERT_EQ(symlink(m_tree.Path("outside.ini").c_str(),
                    (Bak() + "backupSettings.ini").c_str()),
            0);
  const std::string index = m_tree.Read("outside.ini");
  m_tree.Write("work/main.cpp", "changed");

  Backup();

  EXPECT_EQ(Boxes(), kFolderFailingBox);
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1), first);
  EXPECT_EQ(m_tree.Read("outside.ini"), index);
}

// The staging folder is private while it is filled; the finished version
// has the project folder's permissions, neither wider nor narrower.
TEST_F(BackupFaultsTest, VersionTakesTheProjectFoldersPermissions) {
  int number = 0;
  for (const mode_t mode : {mode_t{0750}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(Work().c_str(), mode), 0);
    Backup();
    const std::string name = "Site(0000" + std::to_string(++number) + ")";
    struct stat version {};
    for (const std::string& entry : Lines(EntriesOf(Bak()))) {
      if (entry.starts_with(name)) {
        ASSERT_EQ(stat((Bak() + entry).c_str(), &version), 0);
      }
    }
    EXPECT_EQ(version.st_mode & 07777, mode);
  }
}

// A backup folder too small for a second copy, with a limit of one: the
// only version must survive the full disk, and nothing of the failed run
// may stay to fill it further.
TEST_F(BackupFaultsTest, FullBackupFolderKeepsTheOnlyVersion) {
  const SmallFileSystem disk(Bak());
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  m_tree.Write("bak/Exclusions.ini", SiteExclusions({}));
  SetSettings(SiteSettings(1));
  m_tree.Write("work/big.bin", std::string(600 * 1024, 'x'));
  Backup();
  ASSERT_EQ(Boxes(), "");
  const std::string first = VersionTree(1);
  const std::string settings = SettingsText();
  m_tree.Write("work/main.cpp", "changed");

  Backup();

  EXPECT_EQ(Boxes(), kFolderFailingBox);
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1), first);
  EXPECT_EQ(SettingsText(), settings);
}

// A backup folder inside the project folder is never copied into the
// versions, whichever way the registry spells it: each version holds the
// project alone.
TEST_F(BackupFaultsTest, BackupFolderInsideTheProjectIsLeftOut) {
  m_tree.Make("work/bak/");
  m_tree.Write("work/bak/backupSettings.ini", SiteSettings(0));
  m_tree.Write("work/bak/Exclusions.ini", SiteExclusions({}));
  ASSERT_EQ(
      symlink(m_tree.Path("work/bak").c_str(), m_tree.Path("spelt").c_str()),
      0);
  m_model.m_active.SetProject({"03", "Site", Work(), m_tree.Path("spelt/")});
  OpenSettingsFiles(m_model.m_active);
  for (int run = 0; run < 3; ++run) Backup();

  EXPECT_EQ(Boxes(), "");
  for (const std::string& entry : Lines(EntriesOf(Work() + "bak"))) {
    if (!entry.starts_with("Site(")) continue;
    EXPECT_EQ(m_tree.Describe("work/bak/" + entry.substr(0, entry.size() - 1)),
              "main.cpp=int main() {}\nreadme.txt=r\nsub/\nsub/notes.txt=n\n"
              "sub/util.cpp=u\n")
        << entry;
  }
}

// Stop while the archiver packs ends it at once: nothing recorded, its
// partial archive and the staging copy gone, the earlier archive whole.
TEST_F(BackupFaultsTest, StopWhileTheArchiverPacksKeepsEverything) {
  // Programs in /tmp would be refused: the stand-in lives in the build.
  const ScopedEnv helpers("TMPDIR", OSTREL_TEST_HELPERS_DIR);
  TempTree programs;
  programs.Write("slow", "");
  programs.Write("archiver",
                 "#!/bin/sh\nfor a; do last=$a; done\n"
                 "echo partial > \"$last\"\n"
                 "[ -e \"$0.slow\" ] || exit 0\necho '  10%'\nexec sleep 30\n");
  ASSERT_EQ(chmod(programs.Path("archiver").c_str(), 0755), 0);
  ASSERT_FALSE(platform::DeleteFile(programs.Path("slow")));
  SetSettings(SiteSettings(1, "7-Zip", programs.Path("archiver")));
  Backup();
  ASSERT_EQ(Boxes(), "");
  ASSERT_EQ(Versions(), "Site(00001).7z\n");
  const std::string settings = SettingsText();
  programs.Write("archiver.slow", "");

  const BackupRequest request = Request("7-Zip", programs.Path("archiver"));
  StopWhenPacking progress;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunSteps(request, progress), 37);

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(Versions(), "Site(00001).7z\n");
  for (const std::string& entry : Lines(EntriesOf(Bak()))) {
    if (entry.starts_with("Site(")) {
      EXPECT_EQ(m_tree.Read("bak/" + entry), "partial\n") << entry;
    }
  }
  EXPECT_EQ(SettingsText(), settings);
  EXPECT_FALSE(progress.Showing());
}

}  // namespace
}  // namespace ostrel::testing
