#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/profile_file.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_commit.h"
#include "engine/versions/versions.h"
#include "platform/file_system.h"
#include "tests/engine/versions/versions_fixture.h"

namespace ostrel::testing {
namespace {

TEST_F(VersionsTest, NumberIsOneMoreThanActualNum) {
  struct Case {
    const char* actualNum;
    const char* number;
  };
  const Case cases[] = {
      {"0", "00001"},     {"9", "00010"},   {"9999", "10000"},
      {"12344", "12345"}, {"abc", "00001"}, {"", "00001"},
  };
  int minute = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.actualNum);
    WriteSettings(FreshSettings(0));
    m_file.WriteString("Number Of Backups", "ActualNum", c.actualNum);
    const VersionPlan plan = Plan(++minute);
    const std::string name = "Site(" + std::string(c.number) +
                             ");14-11-2023;22-" + std::to_string(13 + minute);
    EXPECT_EQ(plan.m_strName, name);
    EXPECT_EQ(plan.m_strFolder, m_backup + ".ostrel-new." + name);
    EXPECT_TRUE(platform::IsDirectory(plan.m_strFolder));
  }
}

// The versions' own sections in the settings file, in file order.
std::string VersionSections(const std::string& settings) {
  std::string headers;
  for (std::size_t at = 0; at < settings.size();) {
    std::size_t end = settings.find('\n', at);
    if (end == std::string::npos) end = settings.size();
    if (settings.compare(at, 6, "[Site(") == 0)
      headers += settings.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return headers;
}

// The whole index and the versions on disk after each backup: slots fill
// 1 to 3, then each backup takes the slot after the last one written and
// its version goes once the new one is complete, its section in the
// settings file with it.
TEST_F(VersionsTest, LimitOfThreeRotatesThroughTheSlots) {
  WriteSettings(FreshSettings(3));
  struct Step {
    int slot;
    int replaced;       // the number of the version it replaces, or 0
    std::string disk;   // versions in the folder afterwards
    std::string slots;  // "Backup Index" afterwards
  };
  const auto folders = [](std::initializer_list<int> numbers) {
    std::string text;
    for (int number : numbers) text += Version(number) + "/\n";
    return text;
  };
  // The versions on disk are those the file keeps a section for.
  const auto sections = [](const std::string& disk) {
    std::string text;
    for (std::size_t at = 0; at < disk.size(); at = disk.find('\n', at) + 1)
      text += "[" + disk.substr(at, disk.find("/\n", at) - at) + "]\n";
    return text;
  };
  const auto slots = [](int count, std::initializer_list<int> numbers) {
    std::string text = "Number=" + std::to_string(count) + "\n";
    int slot = 0;
    for (int number : numbers)
      text += std::to_string(++slot) + "=" + Version(number) + "\n";
    return text;
  };
  const Step steps[] = {
      {1, 0, folders({1}), slots(1, {1})},
      {2, 0, folders({1, 2}), slots(2, {1, 2})},
      {3, 0, folders({1, 2, 3}), slots(3, {1, 2, 3})},
      {1, 1, folders({2, 3, 4}), slots(3, {4, 2, 3})},
      {2, 2, folders({3, 4, 5}), slots(3, {4, 5, 3})},
      {3, 3, folders({4, 5, 6}), slots(3, {4, 5, 6})},
      {1, 4, folders({5, 6, 7}), slots(3, {7, 5, 6})},
  };
  int number = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(++number);
    const VersionPlan plan = Plan(number);
    EXPECT_EQ(plan.m_nSlot, step.slot);
    EXPECT_EQ(plan.m_nNumber, number);
    EXPECT_EQ(plan.m_strReplaced, step.replaced ? Version(step.replaced) : "");
    Complete(plan);
    EXPECT_EQ(OnDisk(), step.disk);
    EXPECT_EQ(VersionSections(SettingsText()), sections(step.disk));
    EXPECT_EQ(Index(), "Number=3\nLast Bak=" + std::to_string(step.slot) +
                           "\nActualNum=" + std::to_string(number) + "\n--\n" +
                           step.slots);
  }
}

// Without a limit every backup appends a slot, even to a long index, and
// the limit's key is gone after the first one. The file keeps its lines and
// gains the index and one section per version at its end.
TEST_F(VersionsTest, NoLimitAppendsAndDropsTheLimitKey) {
  WriteSettings(FreshSettings(0));
  Complete(Plan(1));
  EXPECT_EQ(SettingsText(),
            "[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n"
            "[Time]\n1=Date\n2=Day Name\n3=Time\nUSA=0\n"
            "[Number Of Backups]\nLast Bak=1\nActualNum=1\n"
            "[Backup Index]\nNumber=1\n1=" +
                Version(1) + "\n[" + Version(1) + "]\nTime=op time\n");

  Complete(Plan(2));
  const VersionPlan third = Plan(3);
  EXPECT_EQ(third.m_nSlot, 3);
  EXPECT_EQ(third.m_strReplaced, "");
  Complete(third);
  EXPECT_EQ(Index(), "Last Bak=3\nActualNum=3\n--\nNumber=3\n1=" + Version(1) +
                         "\n2=" + Version(2) + "\n3=" + Version(3) + "\n");
  EXPECT_EQ(OnDisk(),
            Version(1) + "/\n" + Version(2) + "/\n" + Version(3) + "/\n");
}

// The exclusion dialog lowered the limit to 3 and set Last Bak to the 5
// slots in use: the rotation cycles slots 1 to 3, and slots 4 and 5 keep
// their versions for good.
TEST_F(VersionsTest, LoweredLimitCyclesTheFirstSlotsOnly) {
  WriteSettings(
      "[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n"
      "[Number Of Backups]\nNumber=3\nLast Bak=5\nActualNum=5\n"
      "[Backup Index]\nNumber=5\n1=v1\n2=v2\n3=v3\n4=v4\n5=v5\n");
  m_tree.Make("bak/v1/\nbak/v2/\nbak/v3/\nbak/v4/\nbak/v5/a.txt=kept");
  const int expectedSlots[] = {1, 2, 3, 1};
  int number = 5;
  for (int slot : expectedSlots) {
    SCOPED_TRACE(slot);
    const VersionPlan plan = Plan(++number);
    EXPECT_EQ(plan.m_nSlot, slot);
    Complete(plan);
  }
  EXPECT_EQ(Index(),
            "Number=3\nLast Bak=1\nActualNum=9\n--\nNumber=5\n1=" + Version(9) +
                "\n2=" + Version(7) + "\n3=" + Version(8) + "\n4=v4\n5=v5\n");
  EXPECT_EQ(OnDisk(), Version(7) + "/\n" + Version(8) + "/\n" + Version(9) +
                          "/\nv4/\nv5/\n");
  EXPECT_EQ(m_tree.Read("bak/v5/a.txt"), "kept");
}

// A hand-edited index may name one version in two slots: replacing one slot
// keeps the version's section while the other still names it, and the next
// backup, replacing that one too, takes it.
TEST_F(VersionsTest, ASectionStaysWhileAnotherSlotNamesIt) {
  WriteSettings(
      "[Format]\nAppName=Folders\nBaksName=Site\n"
      "[Number Of Backups]\nNumber=2\nLast Bak=2\nActualNum=2\n"
      "[Backup Index]\nNumber=2\n1=v1\n2=v1\n[v1]\nTime=then\n");
  m_tree.Make("bak/v1/\n");
  Complete(Plan(3));
  EXPECT_EQ(SectionLines(SettingsText(), "v1"), "Time=then\n");
  Complete(Plan(4));
  EXPECT_EQ(SectionLines(SettingsText(), "v1"), "(none)");
  EXPECT_EQ(SectionLines(SettingsText(), Version(3)), "Time=op time\n");
}

// A backup that never completes (stopped, or failed at the archive) plans
// its version in a hidden staging folder but records nothing: the version
// it would replace is still there and the settings file is as it was.
TEST_F(VersionsTest, UnfinishedBackupKeepsTheReplacedVersion) {
  const std::string settings =
      "[Format]\nAppName=Folders\nBaksName=Site\n"
      "[Number Of Backups]\nNumber=2\nLast Bak=2\nActualNum=2\n"
      "[Backup Index]\nNumber=2\n1=v1\n2=v2\n";
  WriteSettings(settings);
  m_tree.Make("bak/v1/src/a.cpp=old\nbak/v2/\n");
  const VersionPlan plan = Plan(3);
  EXPECT_EQ(plan.m_strReplaced, "v1");
  EXPECT_EQ(OnDisk(), ".ostrel-new." + Version(3) + "/\nv1/\nv2/\n");
  EXPECT_EQ(m_tree.Read("bak/v1/src/a.cpp"), "old");
  EXPECT_EQ(SettingsText(), settings);

  // Once committed, the replaced version goes.
  Complete(plan);
  EXPECT_EQ(OnDisk(), Version(3) + "/\nv2/\n");
}

// Slots that name nothing, or that were edited to name something other
// than one entry in the backup folder, delete nothing; the backup goes on
// and takes the slot.
TEST_F(VersionsTest, MissingOrUnsafeSlotNamesDeleteNothing) {
  m_tree.Make(
      "out/keep.txt=x\nbak/a/b/keep.txt=x\nbak/a/b.7z=x\n"
      "bak/.7z=x\nbak/..7z=x");
  const std::string backupBefore = m_tree.Describe("bak");
  const std::string outBefore = m_tree.Describe("out");
  const char* names[] = {nullptr, "", ".", "..", "a/b", "/", "../out", "a/"};
  for (const char* format : {"Folders", "7-Zip"}) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string(format) + " " + (name ? name : "(missing)"));
      WriteSettings(std::string("[Format]\nAppName=") + format +
                    "\nBaksName=Site\n"
                    "[Number Of Backups]\nNumber=1\nLast Bak=1\n"
                    "[Backup Index]\nNumber=1\n" +
                    (name ? std::string("1=") + name + "\n" : ""));
      const VersionPlan plan = Plan(1);
      EXPECT_EQ(plan.m_nSlot, 1);
      const std::string staged =
          StagedVersionPath(m_backup, plan.m_strName, format);
      if (staged != plan.m_strFolder) {
        ASSERT_FALSE(platform::RemoveFolder(plan.m_strFolder));
        m_tree.Write(staged.substr(m_tree.Root().size() + 1), "archive");
      }
      EXPECT_EQ(CommitVersion(m_settings, plan, ""), "");
      EXPECT_EQ(m_settings.Load().SlotName(1), plan.m_strName);
      ASSERT_TRUE(DeleteTree(VersionPath(m_backup, plan.m_strName, format)));
      EXPECT_EQ(m_tree.Describe("bak"), backupBefore);
      EXPECT_EQ(m_tree.Describe("out"), outBefore);
    }
  }
}

// A slot edited to hold the very name the new version gets must not make
// the new version delete itself.
TEST_F(VersionsTest, NeverRemovesTheNewVersionItself) {
  WriteSettings(
      "[Format]\nAppName=Folders\nBaksName=Site\n"
      "[Number Of Backups]\nNumber=1\nLast Bak=1\n"
      "[Backup Index]\nNumber=1\n1=" +
      Version(1) + "\n");
  const VersionPlan plan = Plan(1);
  EXPECT_EQ(plan.m_strReplaced, plan.m_strName);
  Complete(plan);
  EXPECT_EQ(m_tree.Read("bak/" + Version(1) + "/main.cpp"), "int main() {}");
}

TEST_F(VersionsTest, VersionFolderThatCannotBeMadeIsError9) {
  struct Case {
    const char* what;
    const char* baseName;
    const char* existing;  // entries made below the temporary root first
    const char* backup;    // the backup folder, below the root
  };
  const Case cases[] = {
      {"folder exists", "Site", "bak/Site(00001);14-11-2023;22-14/a=x", "bak"},
      {"file of that name", "Site", "bak/Site(00001);14-11-2023;22-14=x",
       "bak"},
      {"base name with a slash", "Si/te", "bak/Si/", "bak"},
      {"backup folder missing", "Site", "", "gone"},
      {"backup folder is a file", "Site", "file=x", "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree(c.existing);
    CProfileFile file(tree.Path("backupSettings.ini"));
    file.WriteString("Format", "BaksName", c.baseName);
    file.WriteString("Number Of Backups", "Number", "3");
    const CSettingsSnapshot settings = CProjectSettings(tree.Root()).Load();
    const std::string before = tree.Describe();
    EXPECT_EQ(ErrorOf([&] {
                PlanVersion(settings, tree.Path(c.backup) + "/", kStart + 60);
              }),
              9);
    EXPECT_EQ(tree.Describe(), before);
  }
}

// The same minute after the counter was reset gives the same name again:
// the old version is never merged into.
TEST_F(VersionsTest, SameNameAfterAResetIsError9) {
  WriteSettings(FreshSettings(0));
  Complete(Plan(1));
  m_file.WriteString("Number Of Backups", "ActualNum", "0");
  const std::string text = SettingsText();
  EXPECT_EQ(ErrorOf([&] { Plan(1); }), 9);
  EXPECT_EQ(SettingsText(), text);
  EXPECT_EQ(OnDisk(), Version(1) + "/\n");
}

// Counters at the top of the number range cannot give the next number or
// slot: the backup fails before anything is made. ("Last Bak" at the top
// does not choose the slot while the index has room.)
TEST_F(VersionsTest, CountersAtTheTopAreError9) {
  const char* settings[] = {
      "[Number Of Backups]\nActualNum=2147483647\n",
      "[Number Of Backups]\nNumber=0\n[Backup Index]\nNumber=99999999999\n",
  };
  for (const char* text : settings) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    EXPECT_EQ(ErrorOf([&] { Plan(1); }), 9);
    EXPECT_EQ(OnDisk(), "");
  }
}

// Where each format keeps a version, and what removing one takes away:
// only the entry of that format, a link as a link.
TEST_F(VersionsTest, RemoveVersionTakesOnlyTheFormatsEntry) {
  struct Case {
    const char* format;
    const char* path;  // VersionPath below the backup folder
    const char* left;  // the folder's entries afterwards
  };
  const Case cases[] = {
      {"Folders", "v1", "v1.7z\nv1.rar\nv2\n"},
      {"7-Zip", "v1.7z", "v1.rar\nv1/\nv2\n"},
      {"WinRAR", "v1.rar", "v1.7z\nv1/\nv2\n"},
      {"Other", "v1", "v1.7z\nv1.rar\nv2\n"},
      {"", "v1", "v1.7z\nv1.rar\nv2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TempTree tree;
    const std::string backup = tree.Path("bak") + "/";
    tree.Make("bak/v1/src/a.cpp=x\nbak/v1.7z=x\nbak/v1.rar=x\nbak/v2=file");
    EXPECT_EQ(VersionPath(backup, "v1", c.format), backup + c.path);
    EXPECT_TRUE(RemoveVersion(backup, "v1", c.format));
    // A file where a folder version is expected, and a version that is not
    // there, are no failure and stay untouched.
    EXPECT_TRUE(RemoveVersion(backup, "v2", c.format));
    EXPECT_TRUE(RemoveVersion(backup, "v3", c.format));
    EXPECT_EQ(EntriesOf(backup), c.left);
  }
}

TEST_F(VersionsTest, LinkNamedAsAVersionGoesWithoutItsTarget) {
  m_tree.Make("target/keep.txt=x\nbak/v1 -> ../target");
  EXPECT_TRUE(RemoveVersion(m_backup, "v1", "Folders"));
  EXPECT_FALSE(platform::IsLink(m_backup + "v1"));
  EXPECT_EQ(m_tree.Read("target/keep.txt"), "x");
}

TEST_F(VersionsTest, UnusableNamesHaveNoPathAndRemoveNothing) {
  m_tree.Make("bak/a/b/keep=x\nout/keep=x");
  const std::string before = m_tree.Describe();
  for (const char* format : {"Folders", "7-Zip", "WinRAR"}) {
    for (const char* name : {"", ".", "..", "a/b", "/", "../out", "a/"}) {
      SCOPED_TRACE(std::string(format) + " " + name);
      EXPECT_EQ(VersionPath(m_backup, name, format), "");
      EXPECT_FALSE(RemoveVersion(m_backup, name, format));
    }
  }
  EXPECT_EQ(m_tree.Describe(), before);
}

}  // namespace
}  // namespace ostrel::testing
