// A backup meets a busy project, a crashed run's leftovers and an index it
// cannot write: none of them costs a recorded version, and none blocks the
// next backup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "commands/backup_current_project.h"
#include "engine/versions/backup_operation.h"
#include "engine/versions/version_commit.h"
#include "platform/clock.h"
#include "platform/folder_lock.h"
#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {
namespace {

class BackupFaultsTest : public BackupTest {
 protected:
  void Backup() {
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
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

  BackupRequest request;
  request.title = "Site";
  request.projectFolder = Work();
  request.backupFolder = Bak();
  request.format = "Folders";
  request.lockWait = std::chrono::milliseconds(100);
  int number = -1;
  try {
    RunBackupSteps(request, m_ui, m_progress);
  } catch (const CExcp& e) {
    number = ErrorNumber(e.m_nError);
  }
  EXPECT_EQ(number, 48);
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

  EXPECT_EQ(Boxes(),
            "Backup...|Error #47 The backup folder is full or cannot be "
            "written!\nNothing was backed up; every earlier version is "
            "kept.\n");
  EXPECT_EQ(Versions(), "Site(00001)/\n");
  EXPECT_EQ(VersionTree(1), first);
  EXPECT_EQ(m_tree.Read("outside.ini"), index);
}

}  // namespace
}  // namespace ostrel::testing
