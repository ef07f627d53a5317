#include "core/profile_file.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/forked_writers.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

bool OwnerCanWrite(const std::string& path) {
  return (fs::status(path).permissions() & fs::perms::owner_write) !=
         fs::perms::none;
}

class ProfileFileTest : public ::testing::Test {
 protected:
  TempTree m_tree;
  std::string m_path = m_tree.Path("backupSettings.ini");
  CProfileFile m_file;
};

TEST_F(ProfileFileTest, CreateLeavesAnExistingFileAlone) {
  m_tree.Write("backupSettings.ini", "[Settings]\nFormat=2\n");
  EXPECT_TRUE(m_file.Create(m_path, false, false));
  EXPECT_EQ(m_file.GetPath(), m_path);
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "[Settings]\nFormat=2\n");
}

TEST_F(ProfileFileTest, CreateWithRecreateEmptiesTheFile) {
  m_tree.Write("backupSettings.ini", "[Settings]\nFormat=2\n");
  EXPECT_FALSE(m_file.Create(m_path, true, true));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "");
}

TEST_F(ProfileFileTest, CreateMakesAMissingFileEmpty) {
  EXPECT_FALSE(m_file.Create(m_path, false, false));
  ASSERT_TRUE(platform::PathExists(m_path));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "");
}

// A read-only file is kept as it is unless recreated; recreating makes it
// writable again, so the fresh file is not stuck read-only.
TEST_F(ProfileFileTest, ReadOnlyFileIsKeptOrMadeWritable) {
  m_tree.Write("backupSettings.ini", "[Settings]\nFormat=2\n");
  ASSERT_FALSE(platform::SetAttributes(
      m_path, platform::FileAttributes::ReadOnlyArchive));

  EXPECT_TRUE(m_file.Create(m_path, false, false));
  EXPECT_FALSE(OwnerCanWrite(m_path));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "[Settings]\nFormat=2\n");

  EXPECT_FALSE(m_file.Create(m_path, false, true));
  EXPECT_TRUE(OwnerCanWrite(m_path));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "");
}

TEST_F(ProfileFileTest, SetPathAndReadsNeverCreateTheFile) {
  m_file.SetPath(m_path);
  EXPECT_EQ(m_file.ReadString("Settings", "Format"), "");
  EXPECT_EQ(m_file.ReadInt("Settings", "Format"), 0);
  EXPECT_EQ(m_file.ReadIndexed("Index", 1), "");
  EXPECT_FALSE(platform::PathExists(m_path));
}

TEST_F(ProfileFileTest, ReadIntTakesTheLeadingNumber) {
  struct Case {
    const char* stored;  // null: the key is absent
    int expected;
  };
  const Case cases[] = {
      {nullptr, 0},
      {"12abc", 12},
      {"-3", -3},
      {"  +7", 7},
      {"abc", 0},
      {"", 0},
      {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN},
  };
  m_file.Create(m_path, false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored == nullptr ? "(absent)" : c.stored);
    ASSERT_TRUE(m_file.DeleteSection("Settings"));
    if (c.stored != nullptr) {
      ASSERT_TRUE(m_file.WriteString("Settings", "Value", c.stored));
    }
    EXPECT_EQ(m_file.ReadInt("Settings", "Value"), c.expected);
  }
}

TEST_F(ProfileFileTest, NumbersAreWrittenAsPlainDecimalText) {
  m_file.Create(m_path, false, true);
  ASSERT_TRUE(m_file.WriteInt("Settings", "Count", 0));
  ASSERT_TRUE(m_file.WriteInt("Settings", "Low", INT_MIN));
  ASSERT_TRUE(m_file.WriteIndexed("Index", 7, "/work/seven"));
  ASSERT_TRUE(m_file.WriteIndexed("Index", -2, "minus two"));

  EXPECT_EQ(m_tree.Read("backupSettings.ini"),
            "[Settings]\nCount=0\nLow=-2147483648\n"
            "[Index]\n7=/work/seven\n-2=minus two\n");
  EXPECT_EQ(m_file.ReadInt("Settings", "Low"), INT_MIN);
  EXPECT_EQ(m_file.ReadIndexed("Index", 7), "/work/seven");
  EXPECT_EQ(m_file.ReadString("index", "7"), "/work/seven");
}

TEST_F(ProfileFileTest, DeleteSectionRemovesOnlyThatSection) {
  m_file.Create(m_path, false, true);
  m_file.WriteString("A", "k", "1");
  m_file.WriteString("B", "k", "2");
  EXPECT_TRUE(m_file.DeleteSection("a"));
  EXPECT_EQ(m_file.ReadString("A", "k"), "");
  EXPECT_EQ(m_file.ReadString("B", "k"), "2");
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), "[B]\nk=2\n");
}

// Only the named key's line goes, matched without regard to case; the
// header stays when its last key goes, and deleting an absent key, section
// or file changes nothing.
TEST_F(ProfileFileTest, DeleteKeyRemovesOnlyThatLine) {
  m_tree.Write("backupSettings.ini",
               "[Number Of Backups]\nNumber=3\nLast Bak=1\n"
               "[Backup Index]\nNumber=2\n");
  m_file.SetPath(m_path);
  EXPECT_TRUE(m_file.DeleteKey("number of backups", "NUMBER"));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"),
            "[Number Of Backups]\nLast Bak=1\n[Backup Index]\nNumber=2\n");
  EXPECT_EQ(m_file.ReadInt("Number Of Backups", "Number"), 0);

  EXPECT_TRUE(m_file.DeleteKey("Number Of Backups", "Last Bak"));
  EXPECT_TRUE(m_file.DeleteKey("Number Of Backups", "Missing"));
  EXPECT_TRUE(m_file.DeleteKey("Missing", "Number"));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"),
            "[Number Of Backups]\n[Backup Index]\nNumber=2\n");

  CProfileFile missing;
  missing.SetPath(m_tree.Path("none.ini"));
  EXPECT_TRUE(missing.DeleteKey("Number Of Backups", "Number"));
  EXPECT_FALSE(platform::PathExists(m_tree.Path("none.ini")));
}

// Values are bounded by the path limit, not by the old 259 characters.
TEST_F(ProfileFileTest, LongValuesAreCutAtThePathLimit) {
  m_file.Create(m_path, false, true);
  const std::string path300(300, 'p');
  const std::string long5000(5000, 'x');
  ASSERT_TRUE(m_file.WriteString("Paths", "Project", path300));
  ASSERT_TRUE(m_file.WriteString("Paths", "Backup", long5000));
  EXPECT_EQ(m_file.ReadString("Paths", "Project"), path300);
  EXPECT_EQ(m_file.ReadString("Paths", "Backup"), long5000.substr(0, 4095));
}

TEST_F(ProfileFileTest, ReadsAreIndependentCopies) {
  m_file.Create(m_path, false, true);
  m_file.WriteString("S", "a", "first");
  m_file.WriteString("S", "b", "second");
  const std::string a = m_file.ReadString("S", "a");
  const std::string b = m_file.ReadString("S", "b");
  m_file.WriteInt("S", "c", 12345);
  EXPECT_EQ(a, "first");
  EXPECT_EQ(b, "second");
}

TEST_F(ProfileFileTest, WriteIntoAMissingFolderFails) {
  const std::string path = m_tree.Path("missing/backupSettings.ini");
  EXPECT_FALSE(m_file.Create(path, false, false));
  EXPECT_FALSE(m_file.WriteString("S", "k", "v"));
  EXPECT_FALSE(platform::PathExists(path));
}

// A list loaded from a snapshot must show one version of the file, even
// while another process rewrites it between two reads.
TEST_F(ProfileFileTest, SnapshotReadsOneVersionAndSeesNoLaterWrite) {
  m_tree.Write("backupSettings.ini",
               "[Backup Index]\nNumber=12abc\n1 = \"B(00001)\"\n");
  m_file.SetPath(m_path);
  const CProfileSnapshot snapshot = m_file.Snapshot();
  m_file.WriteString("Backup Index", "1", "B(00002)");
  EXPECT_EQ(snapshot.ReadIndexed("backup index", 1), "B(00001)");
  EXPECT_EQ(snapshot.ReadInt("Backup Index", "Number"), 12);
  EXPECT_EQ(snapshot.ReadString("Backup Index", "Missing"), "");
  EXPECT_EQ(m_file.Snapshot().ReadIndexed("Backup Index", 1), "B(00002)");

  CProfileFile missing;
  missing.SetPath(m_tree.Path("none.ini"));
  EXPECT_EQ(missing.Snapshot().ReadInt("Backup Index", "Number"), 0);
}

// The changes of one Edit land together; a value the file cannot hold
// drops every change of that edit.
TEST_F(ProfileFileTest, EditWritesAllOfItsChangesOrNone) {
  m_tree.Write("backupSettings.ini", "[Number Of Backups]\nNumber=3\n");
  m_file.SetPath(m_path);
  EXPECT_TRUE(m_file.Edit([](CProfileEdit& edit) {
    edit.WriteInt("Number Of Backups", "Last Bak",
                  edit.ReadInt("Number Of Backups", "Number") + 1);
    edit.DeleteKey("Number Of Backups", "Number");
    edit.WriteIndexed("Backup Index", 4, "v4");
  }));
  const std::string written =
      "[Number Of Backups]\nLast Bak=4\n[Backup Index]\n4=v4\n";
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), written);

  EXPECT_FALSE(m_file.Edit([](CProfileEdit& edit) {
    edit.DeleteSection("Backup Index");
    edit.WriteString("Number Of Backups", "Last Bak", "5");
    edit.WriteString("v5", "Time", "two\nlines");
    edit.WriteString("Number Of Backups", "ActualNum", "5");
  }));
  EXPECT_EQ(m_tree.Read("backupSettings.ini"), written);
}

// Processes count one number up through Edit, reading it under the lock
// they write it in, and keep a copy of it in another section; another
// process writes keys of its own one at a time while a reader reads the
// file whole. No count is lost, no read finds the count and its copy apart,
// and every single write survives.
TEST(ProfileFileEdit, EditsOfSeveralProcessesLoseNothingAndLandWhole) {
  constexpr int kCounters = 2;
  constexpr int kRounds = 150;
  TempTree tree;
  const std::string path = tree.Path("backupSettings.ini");
  ASSERT_TRUE(CProfileFile(path).WriteInt("Backup Index", "Number", 0));

  std::vector<pid_t> children;
  for (int c = 0; c <= kCounters; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid != 0) {
      children.push_back(pid);
      continue;
    }
    CProfileFile file(path);
    bool ok = true;
    for (int n = 1; n <= kRounds; ++n) {
      if (c == kCounters) {  // the writer of single keys
        ok = file.WriteInt("Format", "k" + std::to_string(n % 4), n) && ok;
        continue;
      }
      ok = file.Edit([](CProfileEdit& edit) {
        const int next = edit.ReadInt("Backup Index", "Number") + 1;
        edit.WriteInt("Backup Index", "Number", next);
        edit.WriteInt("Number Of Backups", "Last Bak", next);
      }) && ok;
    }
    _exit(ok ? 0 : 1);
  }
  const CProfileFile file(path);
  // A read that finds the count and its copy apart saw half an edit.
  const testing::ReadCounts counts =
      testing::ReadWhileChildrenRun(children, [&file] {
        const CProfileSnapshot snapshot = file.Snapshot();
        return snapshot.ReadInt("Backup Index", "Number") ==
               snapshot.ReadInt("Number Of Backups", "Last Bak");
      });
  EXPECT_GT(counts.reads, 0);
  EXPECT_EQ(counts.wrong, 0) << "of " << counts.reads << " reads";

  EXPECT_EQ(file.ReadInt("Backup Index", "Number"), kCounters * kRounds);
  EXPECT_EQ(file.ReadInt("Number Of Backups", "Last Bak"), kCounters * kRounds);
  for (int n = kRounds - 3; n <= kRounds; ++n) {
    EXPECT_EQ(file.ReadInt("Format", "k" + std::to_string(n % 4)), n);
  }
}

}  // namespace
}  // namespace ostrel
