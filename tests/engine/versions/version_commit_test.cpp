// The commit of a new version and the recovery of one a crash cut short:
// whatever instant a run ends at, the next one finds every recorded version
// whole and can back up at once.
#include "engine/versions/version_commit.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "engine/versions/version_entries.h"
#include "platform/entry_claim.h"
#include "tests/engine/versions/versions_fixture.h"

namespace ostrel::testing {
namespace {

// An index of limit 1 holding "v1", and v1's folder.
constexpr char kFullIndex[] =
    "[Format]\nAppName=Folders\nBaksName=Site\n"
    "[Number Of Backups]\nNumber=1\nLast Bak=1\nActualNum=1\n"
    "[Backup Index]\nNumber=1\n1=v1\n";

using CommitTest = VersionsTest;

// The staged version cannot take its name (something appeared there): the
// index is never written and the replaced version gets its name back.
TEST_F(CommitTest, StagedVersionThatCannotTakeItsNameUndoesTheCommit) {
  WriteSettings(kFullIndex);
  m_tree.Make("bak/v1/a.cpp=old\n");
  const std::string before = SettingsText();
  const VersionPlan plan = Plan(2);
  m_tree.Write(std::string("bak/") + kStagingPrefix + plan.m_strName + "/a.cpp",
               "new");
  m_tree.Write("bak/" + plan.m_strName, "in the way");

  EXPECT_EQ(ErrorOf([&] { (void)CommitVersion(m_settings, plan, "t"); }), 47);
  EXPECT_EQ(SettingsText().find(plan.m_strName), std::string::npos);
  EXPECT_EQ(Index(), SectionLines(before, "Number Of Backups") + "--\n" +
                         SectionLines(before, "Backup Index"));
  EXPECT_EQ(m_tree.Read("bak/v1/a.cpp"), "old");
  EXPECT_EQ(m_tree.Read(std::string("bak/") + kStagingPrefix + plan.m_strName +
                        "/a.cpp"),
            "new");
}

// A link planted at the index's place is not written through: the commit
// fails before anything is moved for good, and the link's target is as it
// was.
TEST_F(CommitTest, IndexThatCannotBeWrittenKeepsEveryVersion) {
  m_tree.Make("bak/v1/a.cpp=old\nelsewhere/");
  m_tree.Write("elsewhere/settings.ini", kFullIndex);
  ASSERT_EQ(symlink(m_tree.Path("elsewhere/settings.ini").c_str(),
                    m_tree.Path("backupSettings.ini").c_str()),
            0);
  const VersionPlan plan = Plan(2);
  EXPECT_EQ(plan.m_strReplaced, "v1");

  EXPECT_EQ(ErrorOf([&] { (void)CommitVersion(m_settings, plan, "t"); }), 47);
  EXPECT_EQ(m_tree.Read("elsewhere/settings.ini"), kFullIndex);
  EXPECT_EQ(m_tree.Read("bak/v1/a.cpp"), "old");
  // The new version had taken its name; it went again, with the journal.
  EXPECT_EQ(OnDisk(), "v1/\n");
}

// The commit leaves the replaced version under its trash name, recorded
// nowhere, for its caller to delete after the result; a run beside that
// deletion leaves the claimed trash alone, and deletes it once unclaimed.
TEST_F(CommitTest, ReplacedVersionWaitsAsTrashForItsDeletion) {
  WriteSettings(kFullIndex);
  m_tree.Make("bak/v1/a.cpp=old\n");
  const VersionPlan plan = Plan(2);
  m_tree.Write(std::string("bak/") + kStagingPrefix + plan.m_strName + "/a.cpp",
               "new");
  const std::string trash = CommitVersion(m_settings, plan, "t");

  EXPECT_EQ(trash, m_backup + kTrashPrefix + "v1");
  EXPECT_EQ(OnDisk(), std::string(kTrashPrefix) + "v1/\n" + Version(2) + "/\n");
  EXPECT_EQ(m_settings.Load().SlotName(1), Version(2));
  {
    const auto claim = platform::EntryClaim::Take(trash);
    ASSERT_TRUE(claim);
    EXPECT_FALSE(DeleteReplacedVersion(trash));  // claimed by another
    RecoverInterruptedCommit(m_backup);
    EXPECT_EQ(m_tree.Read(std::string("bak/") + kTrashPrefix + "v1/a.cpp"),
              "old");
  }
  RecoverInterruptedCommit(m_backup);
  EXPECT_EQ(OnDisk(), Version(2) + "/\n");
}

// Only a trash name is ever deleted as a replaced version.
TEST_F(CommitTest, DeleteReplacedVersionTakesTrashOnly) {
  m_tree.Make(std::string("bak/v1/a.cpp=kept\nbak/") + kTrashPrefix +
              "v2/a.cpp=gone\n");
  EXPECT_FALSE(DeleteReplacedVersion(m_backup + "v1"));
  EXPECT_FALSE(DeleteReplacedVersion(m_backup + kTrashPrefix + "v9"));
  EXPECT_TRUE(DeleteReplacedVersion(m_backup + kTrashPrefix + "v2"));
  EXPECT_EQ(OnDisk(), "v1/\n");
}

// One backup folder as an interrupted run may leave it, and as the next
// run must find it after the recovery.
TEST(RecoverInterruptedCommit, FinishesOrUndoesWhatItFinds) {
  struct Case {
    const char* what;
    const char* format;
    const char* slots;   // "Backup Index" lines after "Number="
    const char* before;  // entries in the backup folder
    const char* after;   // the folder's tree afterwards, settings left out
    const char* journal = nullptr;  // the commit journal's text, if any
  };
  const Case cases[] = {
      {"moved aside, index not yet written: put back", "Folders", "1\n1=v1\n",
       ".ostrel-new.v2/a=new\n.ostrel-old.v1/a=old\n", "v1/\nv1/a=old\n"},
      {"index written, staged not yet moved: moved into place", "Folders",
       "1\n1=v2\n", ".ostrel-new.v2/a=new\n.ostrel-old.v1/a=old\n",
       "v2/\nv2/a=new\n"},
      {"committed, trash not yet deleted: deleted", "Folders", "1\n1=v2\n",
       "v2/a=new\n.ostrel-old.v1/a=old\n", "v2/\nv2/a=new\n"},
      {"a copy that never finished: deleted", "Folders", "1\n1=v1\n",
       "v1/a=old\n.ostrel-new.v2/a=half\n", "v1/\nv1/a=old\n"},
      {"a walk's list file a crash kept named: deleted", "Folders", "1\n1=v1\n",
       "v1/a=old\n.ostrel-scratch.Ab12Cd=/work/a\n", "v1/\nv1/a=old\n"},
      {"archive staged and recorded: moved into place", "7-Zip", "1\n1=v2\n",
       ".ostrel-new.v2.7z=arc\n.ostrel-new.v2/a=copy\n.ostrel-old.v1.7z=old\n",
       "v2.7z=arc\n"},
      {"archive moved aside, not recorded over: put back", "7-Zip", "1\n1=v1\n",
       ".ostrel-new.v2.7z=part\n.ostrel-old.v1.7z=old\n", "v1.7z=old\n"},
      {"a recorded name already taken: the hidden copy goes", "Folders",
       "1\n1=v1\n", "v1/a=kept\n.ostrel-old.v1/a=other\n", "v1/\nv1/a=kept\n"},
      {"a folder where an archive belongs: deleted", "7-Zip", "1\n1=v1\n",
       ".ostrel-old.v1.7z/a=x\n", ""},
      {"journal, index not yet written: the new version goes", "Folders",
       "1\n1=v1\n", "v2/a=new\n.ostrel-old.v1/a=old\n", "v1/\nv1/a=old\n",
       "v2\nv1\n"},
      {"journal, index written: the trash goes", "Folders", "1\n1=v2\n",
       "v2/a=new\n.ostrel-old.v1/a=old\n", "v2/\nv2/a=new\n", "v2\nv1\n"},
      {"journal of an archive with nothing replaced", "7-Zip", "1\n1=v1\n",
       "v1.7z=old\nv2.7z=new\n", "v1.7z=old\n", "v2\n\n"},
      {"entries of others stay", "Folders", "0\n",
       ".hidden=mine\n.ostrel-newer=mine\nnotes.txt=mine\n",
       ".hidden=mine\n.ostrel-newer=mine\nnotes.txt=mine\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree(c.before);
    const std::string settings = std::string("[Format]\nAppName=") + c.format +
                                 "\n[Backup Index]\nNumber=" + c.slots;
    tree.Write("backupSettings.ini", settings);
    if (c.journal) tree.Write(".ostrel-commit", c.journal);

    RecoverInterruptedCommit(tree.Root() + "/");

    EXPECT_EQ(tree.Read("backupSettings.ini"), settings);
    ASSERT_FALSE(platform::DeleteFile(tree.Path("backupSettings.ini")));
    EXPECT_EQ(tree.Describe(), c.after);
  }
}

// A link at a hidden name goes as a link; what it points to stays.
TEST(RecoverInterruptedCommit, LinksGoAsLinks) {
  TempTree tree("outside/keep.txt=x\n");
  tree.Write("backupSettings.ini", "[Backup Index]\nNumber=1\n1=v1\n");
  ASSERT_EQ(symlink(tree.Path("outside").c_str(),
                    tree.Path(".ostrel-old.v1").c_str()),
            0);
  RecoverInterruptedCommit(tree.Root());
  EXPECT_FALSE(platform::IsLink(tree.Path(".ostrel-old.v1")));
  EXPECT_EQ(tree.Read("outside/keep.txt"), "x");
  EXPECT_FALSE(platform::PathExists(tree.Path("v1")));
}

// Temporary files of a settings write cut short go once they are a minute
// old; a younger one may be a write going on in another process.
TEST(RecoverInterruptedCommit, StaleTemporaryFilesGo) {
  TempTree tree(
      ".backupSettings.ini.a1B2c3=old\n.Exclusions.ini.Zz9Yy8=young\n"
      ".BakReport.log.toolong7=other\n");
  const std::time_t hourAgo = std::time(nullptr) - 3600;
  const struct timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
  for (const char* name :
       {".backupSettings.ini.a1B2c3", ".BakReport.log.toolong7"})
    ASSERT_EQ(utimensat(AT_FDCWD, tree.Path(name).c_str(), times, 0), 0);

  RecoverInterruptedCommit(tree.Root());

  EXPECT_EQ(tree.Describe(),
            ".BakReport.log.toolong7=other\n.Exclusions.ini.Zz9Yy8=young\n");
}

}  // namespace
}  // namespace ostrel::testing
