/*
 * Tests the Restore dialog model's backup list and its Explore command. Each test writes "Site"'s
 * settings through SetSettings or UseVersions, opens a new CRestoreModel through the fixture, then
 * reads Rows, SelectionMark or Cleanup, or what the scripted Ui was asked to show. The Explore
 * tests run once per restore format and check the path and shell verb handed to the Ui, or the
 * error box shown instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "tests/commands/restore_model_fixture.h"

namespace ostrel::testing {
namespace {

// An index of `count` slots named "v1".."vN", without versions on disk:
// the list shows what the file says.
std::string IndexOf(int count) {
  // For a count of 3 this builds "[Backup Index]\nNumber=3\n1=v1\n2=v2\n3=v3\n".
  std::string index = "[Backup Index]\nNumber=" + std::to_string(count) + "\n";
  for (int slot = 1; slot <= count; ++slot)
    index += std::to_string(slot) + "=v" + std::to_string(slot) + "\n";
  return index;
}

struct PaddingCase {
  int count;
  const char* first;
  const char* last;
};

class BackupListTest : public RestoreModelTest {};

// The number is padded by the count, so every row's number has one width
// and the list's text order is the index order.
TEST_F(BackupListTest, NumbersArePaddedByTheCount) {
  // The width follows the digits of the count, never below two: 99 gives "01", 100 gives "001" and
  // 1000 gives "0001".
  const PaddingCase cases[] = {{1, "01", "01"},     {12, "01", "12"},
                               {99, "01", "99"},    {100, "001", "100"},
                               {120, "001", "120"}, {1000, "0001", "1000"}};
  for (const PaddingCase& c : cases) {
    SCOPED_TRACE(c.count);
    SetSettings(SiteSettings(0, "Folders", "non", IndexOf(c.count)));
    const std::vector<BackupRow> rows = Open().Rows();
    ASSERT_EQ(rows.size(), std::size_t(c.count));
    EXPECT_EQ(rows.front().number, c.first);
    EXPECT_EQ(rows.back().number, c.last);
    EXPECT_EQ(rows.back().name, "v" + std::to_string(c.count));
    // With one width, text order matches number order: for 12 rows "02" sorts before "10", which
    // unpadded "2" and "10" would not.
    for (std::size_t i = 1; i < rows.size(); ++i)
      ASSERT_LT(rows[i - 1].number, rows[i].number) << i;
  }
}

TEST_F(BackupListTest, GapsGiveEmptyRowsAndNamesKeepTheirTimes) {
  // Only versions 1 and 3 are made, yet three rows are expected; the middle row keeps its number
  // while its name and time stay empty.
  UseVersions("Folders", {{1, "a.txt=one\n"}, {3, "a.txt=three\n"}}, 3);
  const std::vector<BackupRow> rows = Open().Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].number, "01");
  EXPECT_EQ(rows[0].name, VersionName(1));
  EXPECT_EQ(rows[0].time, "Sunday  01/02/2026  10:01:00");
  EXPECT_EQ(rows[1].number, "02");
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].time, "");
  EXPECT_EQ(rows[2].name, VersionName(3));
  EXPECT_EQ(rows[2].time, "Sunday  01/02/2026  10:03:00");
}

TEST_F(BackupListTest, NoCountOrANegativeOneListsNothing) {
  // No index at all, Number=0 with a slot still present, and a negative Number: none gives a row,
  // so a slot entry alone lists nothing.
  for (const char* index : {"", "[Backup Index]\nNumber=0\n1=v1\n",
                            "[Backup Index]\nNumber=-4\n1=v1\n"}) {
    SCOPED_TRACE(index);
    SetSettings(SiteSettings(0, "Folders", "non", index));
    EXPECT_TRUE(Open().Rows().empty());
  }
}

// Refresh reads the file again, drops the selection mark and tells the
// dialog.
TEST_F(BackupListTest, RefreshRereadsTheFileAndClearsTheSelection) {
  UseVersions("Folders", {{1, "a.txt=one\n"}});
  CRestoreModel& dialog = OpenAt(0);
  // Taken after opening, so a notice sent while the dialog opens is not counted against the
  // refresh.
  const int told = m_observer.m_nListChanges;
  EXPECT_EQ(dialog.SelectionMark(), 0);

  // The file is edited behind the dialog's back; only a fresh read by FillBackupList can show the
  // second row.
  CProfileFile edited(m_model.m_active.Settings().GetPath());
  ASSERT_TRUE(edited.WriteString("Backup Index", "Number", "2"));
  ASSERT_TRUE(edited.WriteString("Backup Index", "2", "later"));
  dialog.FillBackupList();

  const std::vector<BackupRow> rows = dialog.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].name, "later");
  EXPECT_EQ(dialog.SelectionMark(), -1);
  EXPECT_EQ(m_observer.m_nListChanges, told + 1);
}

// A click beside the rows (or a row that is no longer listed) selects
// nothing.
TEST_F(BackupListTest, SelectionMarkIsARowOrNone) {
  UseVersions("Folders", {{1, "a.txt=one\n"}, {2, "a.txt=two\n"}});
  CRestoreModel& dialog = Open();
  EXPECT_EQ(dialog.SelectionMark(), -1);
  for (const auto& [row, mark] :
       std::vector<std::pair<int, int>>{{1, 1}, {-1, -1}, {0, 0}, {2, -1}}) {
    dialog.SetSelectionMark(row);
    EXPECT_EQ(dialog.SelectionMark(), mark) << row;
  }
}

TEST_F(BackupListTest, CleanupBoxFollowsTheFile) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"Cleanup=1\n", true},
      {"Cleanup=0\n", false},
      {"", false},
      {"Cleanup=7\n", true}};
  for (const auto& [line, cleanup] : cases) {
    SCOPED_TRACE(line);
    std::string text = SiteSettings(0);
    // The base settings hold "Cleanup=0\n", ten characters; an empty replacement drops the key,
    // which reads as false, while 7 reads as true like 1.
    text.replace(text.find("Cleanup=0\n"), 10, line);
    SetSettings(text);
    EXPECT_EQ(Open().Cleanup(), cleanup);
  }
}

class ExploreTest : public RestoreModelTest,
                    public ::testing::WithParamInterface<std::string> {
 protected:
  // Folders versions are directories with no suffix; 7-Zip and WinRAR versions are archive files
  // ending ".7z" or ".rar".
  std::string VersionPath(int number) const {
    const std::string& format = GetParam();
    return Bak() + VersionName(number) +
           (format == "7-Zip"    ? ".7z"
            : format == "WinRAR" ? ".rar"
                                 : "");
  }
};

// A folder goes to the file manager, an archive to the desktop's program
// for it; nothing else is shown.
TEST_P(ExploreTest, OpensTheSelectedVersion) {
  UseVersions(GetParam(), {{1, "a.txt=one\n"}, {2, "a.txt=two\n"}});
  OpenAt(1).ExploreBackup();
  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, ShownKind::Shell);
  EXPECT_EQ(shown[0].text, VersionPath(2));
  EXPECT_EQ(shown[0].verb,
            GetParam() == "Folders" ? ShellVerb::Explore : ShellVerb::Open);
}

TEST_P(ExploreTest, WithoutASelectionSaysSo) {
  UseVersions(GetParam(), {{1, "a.txt=one\n"}});
  CRestoreModel& dialog = OpenAt(0);
  // A version is listed, but the mark is cleared, so Explore has no row to use.
  dialog.SetSelectionMark(-1);
  dialog.ExploreBackup();
  EXPECT_EQ(Boxes(), kError11);
  EXPECT_EQ(m_ui.Last().owner, Dialog());
}

TEST_P(ExploreTest, AVanishedVersionIsReported) {
  UseVersions(GetParam(), {{1, "a.txt=one\n"}});
  CRestoreModel& dialog = OpenAt(0);
  // The version leaves the disk while the index still names it.
  if (GetParam() == "Folders")
    ASSERT_TRUE(DeleteTree(VersionPath(1)));
  else
    ASSERT_FALSE(platform::DeleteFile(VersionPath(1)));
  dialog.ExploreBackup();
  EXPECT_EQ(Boxes(), kError38);
  EXPECT_EQ(m_ui.Last().owner, Dialog());
}

INSTANTIATE_TEST_SUITE_P(Formats, ExploreTest,
                         ::testing::ValuesIn(kRestoreFormats));

// A name edited into ".." or a path never opens what lies outside the
// version; a format this program does not know opens nothing.
TEST_F(BackupListTest, ExploreOpensNothingOutsideAVersion) {
  // Each name must end in exactly one message box with error 38, never a shell entry pointing
  // outside the version.
  for (const char* name : {"..", ".", "sub/..", ""}) {
    SCOPED_TRACE(name);
    SetSettings(SiteSettings(
        0, "Folders", "non",
        std::string("[Backup Index]\nNumber=1\n1=") + name + "\n"));
    const std::size_t before = m_ui.Count();
    OpenAt(0).ExploreBackup();
    ASSERT_EQ(m_ui.Count(), before + 1);
    EXPECT_EQ(m_ui.Last().kind, ShownKind::MessageBox);
    EXPECT_EQ(m_ui.Last().caption + "|" + m_ui.Last().text + "\n", kError38);
  }
  // Zip with a matching v1 folder on disk: the unchanged count means neither a shell entry nor an
  // error box.
  SetSettings(SiteSettings(0, "Zip", "non", IndexOf(1)));
  m_tree.Make("bak/v1/");
  const std::size_t before = m_ui.Count();
  OpenAt(0).ExploreBackup();
  EXPECT_EQ(m_ui.Count(), before);
}

}  // namespace
}  // namespace ostrel::testing
