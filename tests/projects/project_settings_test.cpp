#include "projects/project_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

class ProjectSettingsTest : public ::testing::Test {
 protected:
  std::string Text() const { return m_tree.Read("bak/backupSettings.ini"); }
  void SetText(const std::string& text) const {
    m_tree.Write("bak/backupSettings.ini", text);
  }

  TempTree m_tree{"bak/\n"};
  const CProjectSettings m_settings{m_tree.Path("bak")};
};

// Every field comes from its own key: the two "Number" keys, the "Time"
// keys of the parts and of a version, and the slots are not mixed up.
TEST_F(ProjectSettingsTest, SnapshotReadsEveryField) {
  SetText(SettingsText({.cleanup = true,
                        .format = "7-Zip",
                        .archiver = "/opt/7-Zip dir/7zz",
                        .backupName = "My Site",
                        .time = {"Time", "Non", "Date"},
                        .usa = true,
                        .noInterruption = false,
                        .infinity = true,
                        .shutdown = true,
                        .limit = 5,
                        .lastSlot = 2,
                        .lastNumber = 9,
                        .tail = "[Backup Index]\nNumber=3\n1=v7\n3=v9\n"
                                "[v9]\nTime=then\n"}));

  const CSettingsSnapshot values = m_settings.Load();

  EXPECT_TRUE(values.Cleanup());
  EXPECT_EQ(values.FormatName(), "7-Zip");
  EXPECT_EQ(values.ArchiverPath(), "/opt/7-Zip dir/7zz");
  EXPECT_EQ(values.BackupName(), "My Site");
  const TimeParts time = values.Time();
  EXPECT_EQ(time.parts[0], "Time");
  EXPECT_EQ(time.parts[1], "Non");
  EXPECT_EQ(time.parts[2], "Date");
  EXPECT_TRUE(time.usa);
  const TimerOptions timer = values.Timer();
  EXPECT_FALSE(timer.noInterruption);
  EXPECT_TRUE(timer.infinity);
  EXPECT_TRUE(timer.shutdown);
  EXPECT_EQ(values.VersionLimit(), 5);
  EXPECT_EQ(values.LastSlot(), 2);
  EXPECT_EQ(values.LastNumber(), 9);
  EXPECT_EQ(values.VersionCount(), 3);
  EXPECT_EQ(values.SlotName(1), "v7");
  EXPECT_EQ(values.SlotName(2), "");
  EXPECT_EQ(values.SlotName(3), "v9");
  EXPECT_EQ(values.VersionTime("v9"), "then");
  EXPECT_EQ(values.VersionTime("v7"), "");
}

// A snapshot is one reading: a write after Load is not seen through it.
TEST_F(ProjectSettingsTest, SnapshotKeepsTheFileAsItWas) {
  SetText(SettingsText({.limit = 3}));
  const CSettingsSnapshot before = m_settings.Load();
  ASSERT_TRUE(m_settings.WriteVersionOptions("7", false));
  EXPECT_EQ(before.VersionLimit(), 3);
  EXPECT_EQ(m_settings.Load().VersionLimit(), 7);
}

// A new version's keys go in together: the counters, the count, the slot
// and the version's own section, the limit key gone when there is none.
TEST_F(ProjectSettingsTest, VersionRecordWritesEveryIndexKey) {
  SetText(SettingsText({.limit = 0,
                        .lastSlot = 1,
                        .lastNumber = 4,
                        .tail = "[Backup Index]\nNumber=1\n1=v4\n"}));
  const VersionRecord record{.number = 5,
                             .slot = 2,
                             .count = 2,
                             .limited = false,
                             .name = "v5",
                             .time = "now"};

  ASSERT_TRUE(m_settings.WriteVersionRecord(record));

  const std::string head = SettingsText({.limit = 0});
  EXPECT_EQ(Text(),
            head.substr(0, head.find("[Number Of Backups]")) +
                "[Number Of Backups]\nLast Bak=2\nActualNum=5\n"
                "[Backup Index]\nNumber=2\n1=v4\n2=v5\n[v5]\nTime=now\n");
}

// When one of the keys cannot be written, none is: the index never names a
// slot that the counters do not count.
TEST_F(ProjectSettingsTest, VersionRecordThatCannotBeWrittenChangesNothing) {
  const std::string before =
      SettingsText({.limit = 2, .tail = "[Backup Index]\nNumber=1\n1=v4\n"});
  SetText(before);
  const VersionRecord broken{.number = 5,
                             .slot = 2,
                             .count = 2,
                             .limited = true,
                             .name = "v5",
                             .time = "line\nbreak"};

  EXPECT_FALSE(m_settings.WriteVersionRecord(broken));
  EXPECT_EQ(Text(), before);
}

// The version list goes, the limit stays, the counters restart; the
// versions' own sections are not the list's and stay.
TEST_F(ProjectSettingsTest, ResetVersionListEmptiesTheListOnly) {
  SetText(
      "[Restore Index]\nCleanup=0\n[Number Of Backups]\nNumber=3\n"
      "Last Bak=2\nActualNum=7\n[Backup Index]\nNumber=2\n"
      "1=Site(00006)\n2=Site(00007)\n[Site(00006)]\nTime=a\n"
      "[Site(00007)]\nTime=b\n");

  ASSERT_TRUE(m_settings.ResetVersionList());

  EXPECT_EQ(Text(),
            "[Restore Index]\nCleanup=0\n[Number Of Backups]\nNumber=3\n"
            "Last Bak=0\nActualNum=0\n[Site(00006)]\nTime=a\n"
            "[Site(00007)]\nTime=b\n[Backup Index]\nNumber=0\n");
}

// Bound to no folder, the settings read as empty and no write lands, so no
// file can appear in whatever the working folder is.
TEST_F(ProjectSettingsTest, UnboundSettingsReadNothingAndWriteNothing) {
  const CProjectSettings unbound(std::string{});
  EXPECT_EQ(unbound.GetPath(), "");
  EXPECT_EQ(unbound.Load().FormatName(), "");
  EXPECT_EQ(unbound.Load().VersionCount(), 0);
  EXPECT_FALSE(unbound.WriteCreationValues());
  EXPECT_FALSE(unbound.WriteCleanup(true));
  EXPECT_FALSE(unbound.ResetVersionList());
  EXPECT_FALSE(platform::PathExists("backupSettings.ini"));
}

}  // namespace
}  // namespace ostrel::testing
