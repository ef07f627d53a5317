#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/versions/versions.h"
#include "platform/folder_lock.h"
#include "tests/engine/versions/versions_fixture.h"
#include "tests/support/scripted_ui.h"

namespace ostrel::testing {
namespace {

constexpr std::chrono::milliseconds kNoPause{0};

class DiscardVersionsTest : public VersionsTest {
 protected:
  ScriptedProgress m_progress;
};

// Every version the index names goes, in the old format only (an archive
// beside a folder version is not one of its versions), with one step of a
// stepped bar each. The index starts over at zero, the new format is
// stored, and the version's Time sections stay.
TEST_F(DiscardVersionsTest, FoldersToArchivesDeletesEveryIndexedFolder) {
  WriteSettings(
      "[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n"
      "[Number Of Backups]\nNumber=4\nLast Bak=3\nActualNum=7\n"
      "[Backup Index]\nNumber=4\n1=v5\n2=\n3=v7\n4=v4\n"
      "[v7]\nTime=then\n");
  m_tree.Make(
      "bak/v5/src/a.cpp=x\nbak/v7/\nbak/v4/\nbak/v5.7z=x\n"
      "bak/other/\nbak/Exclusions.ini=x");

  const DiscardResult result = DiscardAllVersions(
      m_settings, m_backup, "7-Zip", "/usr/bin/7zz", m_progress, kNoPause);
  EXPECT_TRUE(result.hadVersions);
  EXPECT_TRUE(result.written);

  EXPECT_EQ(OnDisk(), "Exclusions.ini\nother/\nv5.7z\n");
  EXPECT_EQ(SettingsText(),
            "[Format]\nAppName=7-Zip\nPath=/usr/bin/7zz\nBaksName=Site\n"
            "[Number Of Backups]\nNumber=4\nLast Bak=0\nActualNum=0\n"
            "[v7]\nTime=then\n"
            "[Backup Index]\nNumber=0\n");
  const auto setups = m_progress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].event, "Deleting");
  EXPECT_EQ(setups[0].detail, "");
  EXPECT_FALSE(setups[0].marquee);
  EXPECT_EQ(setups[0].range, 4);
  EXPECT_FALSE(setups[0].stopAllowed);
  EXPECT_EQ(m_progress.Steps(), 4);
  EXPECT_EQ(m_progress.Closes(), 1);
  EXPECT_FALSE(m_progress.Showing());

  // The next version is number 1 again, in slot 1.
  const VersionPlan next = Plan(1);
  EXPECT_EQ(next.m_strName, Version(1));
  EXPECT_EQ(next.m_nSlot, 1);
  EXPECT_EQ(next.m_strReplaced, "");
}

TEST_F(DiscardVersionsTest, ArchivesToFoldersDeletesTheArchives) {
  WriteSettings(
      "[Format]\nAppName=WinRAR\nPath=/usr/bin/rar\n"
      "[Backup Index]\nNumber=2\n1=v1\n2=v2\n");
  m_tree.Make("bak/v1.rar=x\nbak/v2.rar=x\nbak/v1/\nbak/v2.7z=x");
  EXPECT_TRUE(DiscardAllVersions(m_settings, m_backup, "Folders", "non",
                                 m_progress, kNoPause)
                  .hadVersions);
  EXPECT_EQ(OnDisk(), "v1/\nv2.7z\n");
  EXPECT_EQ(m_settings.Load().FormatName(), "Folders");
  EXPECT_EQ(m_settings.Load().ArchiverPath(), "non");
  EXPECT_EQ(m_progress.Steps(), 2);
}

// With no versions nothing is shown or deleted, yet the format changes and
// whatever the index still held is reset.
TEST_F(DiscardVersionsTest, EmptyIndexOnlyStoresTheNewFormat) {
  WriteSettings(
      "[Format]\nAppName=Folders\nPath=non\n"
      "[Number Of Backups]\nNumber=0\nLast Bak=2\nActualNum=9\n"
      "[Backup Index]\nNumber=0\n1=v1\n");
  m_tree.Make("bak/v1/");
  EXPECT_FALSE(DiscardAllVersions(m_settings, m_backup, "7-Zip", "/bin/7z",
                                  m_progress, kNoPause)
                   .hadVersions);
  EXPECT_EQ(OnDisk(), "v1/\n");
  EXPECT_EQ(SettingsText(),
            "[Format]\nAppName=7-Zip\nPath=/bin/7z\n"
            "[Number Of Backups]\nNumber=0\nLast Bak=0\nActualNum=0\n"
            "[Backup Index]\nNumber=0\n");
  EXPECT_TRUE(m_progress.Setups().empty());
  EXPECT_EQ(m_progress.Steps(), 0);
}

// Slot names edited to reach outside the backup folder delete nothing
// there; the rest of the discard goes on.
TEST_F(DiscardVersionsTest, UnsafeSlotNamesAreSkipped) {
  WriteSettings(
      "[Format]\nAppName=Folders\n"
      "[Backup Index]\nNumber=4\n1=..\n2=../out\n3=/\n4=v4\n");
  m_tree.Make("out/keep.txt=x\nbak/v4/");
  EXPECT_TRUE(DiscardAllVersions(m_settings, m_backup, "7-Zip", "/bin/7z",
                                 m_progress, kNoPause)
                  .hadVersions);
  EXPECT_EQ(OnDisk(), "");
  EXPECT_EQ(m_tree.Read("out/keep.txt"), "x");
  EXPECT_EQ(m_progress.Steps(), 4);
}

// A backup of the project still running holds the backup folder: the
// discard waits, then refuses, and deletes nothing.
TEST_F(DiscardVersionsTest, ABackupRunningMeanwhileIsWaitedForThenRefused) {
  const std::string settings =
      "[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n"
      "[Backup Index]\nNumber=1\n1=v1\n";
  WriteSettings(settings);
  m_tree.Make("bak/v1/a.cpp=x");
  std::error_code error;
  const auto held = platform::FolderLock::Acquire(
      m_backup, std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();

  EXPECT_EQ(ErrorOf([&] {
              DiscardAllVersions(m_settings, m_backup, "7-Zip", "/usr/bin/7zz",
                                 m_progress, kNoPause,
                                 std::chrono::milliseconds(100));
            }),
            48);
  EXPECT_EQ(OnDisk(), "v1/\n");
  EXPECT_EQ(SettingsText(), settings);
}

}  // namespace
}  // namespace ostrel::testing
