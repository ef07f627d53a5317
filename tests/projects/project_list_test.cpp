/*
 * Tests CProjectList: where InsertRow places rows by their number text, how InsertProjectRow pads
 * numbers, and how out-of-range indexes are ignored. They also cover how the selection and the
 * selection mark follow their rows through inserts and removals, and which errors SingleSelection
 * throws. Further tests check case-insensitive backup-path lookup, the observer calls made after
 * each change, and numbering when several threads insert at once. Numbers and Titles read a whole
 * column, so one assert can check the entire list order.
 */
#include "projects/project_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/excp.h"
#include "tests/projects/list_columns.h"
#include "tests/support/error_printing.h"

namespace ostrel {
namespace {

using testing::Numbers;
using testing::Titles;

// Only the number and title are set and the other three columns stay empty, since these tests look
// at ordering and titles alone.
ProjectRow Numbered(const std::string& number, const std::string& title = "") {
  return ProjectRow{number, title, "", "", ""};
}

// A row goes after every row whose text is not greater: a text compare, so
// a wider number sorts by its digits, not its value.
TEST(ProjectListTest, InsertPlacesRowsByTheirNumberText) {
  CProjectList list;
  EXPECT_EQ(list.InsertRow(Numbered("10")), 0);
  EXPECT_EQ(list.InsertRow(Numbered("11")), 1);
  EXPECT_EQ(list.InsertRow(Numbered("09")), 0);
  // "100" lands at 2, between "10" and "11": "10" is a prefix of it and so sorts first, and its
  // second character '0' is less than the '1' of "11".
  EXPECT_EQ(list.InsertRow(Numbered("100")), 2);
  EXPECT_EQ(list.InsertRow(Numbered("01")), 0);
  EXPECT_EQ(Numbers(list),
            (std::vector<std::string>{"01", "09", "10", "100", "11"}));
}

TEST(ProjectListTest, EqualNumbersKeepTheirInsertionOrder) {
  CProjectList list;
  list.InsertRow(Numbered("02", "first"));
  list.InsertRow(Numbered("01", "one"));
  // An equal number goes after every row that shares it, so "second" follows "first" and "third"
  // follows both.
  EXPECT_EQ(list.InsertRow(Numbered("02", "second")), 2);
  EXPECT_EQ(list.InsertRow(Numbered("02", "third")), 3);
  EXPECT_EQ(Titles(list),
            (std::vector<std::string>{"one", "first", "second", "third"}));
}

TEST(ProjectListTest, InsertProjectRowNumbersForTheCountAndCountsOn) {
  struct Case {
    int next;
    int count;
    const char* number;
  };
  // The number is padded to at least two digits and to the digit count of the count: count 150
  // turns 7 into "007", count 1000 turns 12 into "0012", while 100 keeps its three digits.
  // NextNumber rises by one and the count stays unchanged.
  const Case cases[] = {
      {1, 0, "01"},    {5, 9, "05"},       {100, 99, "100"},
      {7, 150, "007"}, {12, 1000, "0012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CProjectList list;
    list.SetNextNumber(c.next);
    list.SetProjectCount(c.count);
    const int index = list.InsertProjectRow("Site", "site", "/w/site/", "/b/");
    EXPECT_EQ(list.Row(index),
              (ProjectRow{c.number, "Site", "site", "/w/site/", "/b/"}));
    EXPECT_EQ(list.NextNumber(), c.next + 1);
    EXPECT_EQ(list.ProjectCount(), c.count);
  }
}

TEST(ProjectListTest, OutOfRangeIndexesChangeNothing) {
  CProjectList list;
  list.InsertRow(Numbered("01", "one"));
  // The list has one row, so 1 is just past the end; -1 and 5 are further out. Row gives an empty
  // row for each of them and every change call leaves the list, the selection and the mark
  // untouched.
  for (int index : {-1, 1, 5}) {
    EXPECT_EQ(list.Row(index), ProjectRow{});
    list.RemoveRow(index);
    list.UpdateRow(index, Numbered("09", "x"));
    list.SetSelected(index, true);
    EXPECT_FALSE(list.IsSelected(index));
    list.SelectOnly(index);
  }
  EXPECT_EQ(Titles(list), std::vector<std::string>{"one"});
  EXPECT_TRUE(list.SelectedRows().empty());
  EXPECT_EQ(list.SelectionMark(), -1);
}

// Rows "02", "04", "06" with "04" clicked: the selection and the mark stay
// on "04" as rows come and go around it.
class ProjectListSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* number : {"02", "04", "06"}) {
      m_list.InsertRow(Numbered(number, number));
    }
    // Selects "04" at index 1 and sets the mark to it, as a click on it would.
    m_list.SelectOnly(1);
  }

  std::string MarkedTitle() const {
    // When the mark is -1, Row returns an empty row, so this gives "".
    return m_list.Row(m_list.SelectionMark()).title;
  }

  CProjectList m_list;
};

TEST_F(ProjectListSelectionTest, SelectionAndMarkFollowTheirRow) {
  m_list.InsertRow(Numbered("01", "01"));  // above: both move down
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(MarkedTitle(), "04");

  m_list.InsertRow(Numbered("09", "09"));  // below: nothing moves
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(MarkedTitle(), "04");

  m_list.RemoveRow(0);  // above: both move up
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(MarkedTitle(), "04");

  m_list.RemoveRow(2);  // below
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(MarkedTitle(), "04");
}

TEST_F(ProjectListSelectionTest, RemovingTheMarkedRowClearsTheMarkOnly) {
  // "04" and "06" are selected. Removing "04" clears the mark rather than moving it to a
  // neighbour, while "06" keeps its selection at its new index.
  m_list.SetSelected(2, true);
  m_list.RemoveRow(1);
  EXPECT_EQ(m_list.SelectionMark(), -1);
  EXPECT_FALSE(m_list.HasSelectionMark());
  // "06" moved up and stays selected.
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{1});
  EXPECT_EQ(m_list.Row(1).title, "06");
}

TEST_F(ProjectListSelectionTest, ClickOnEmptySpaceKeepsTheSelectedRows) {
  // -1 is the mark that a click on empty space gives: the mark goes and the selected rows stay.
  m_list.SetSelectionMark(-1);
  EXPECT_FALSE(m_list.HasSelectionMark());
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{1});
  // A mark past the rows would name no row: it is cleared instead.
  m_list.SetSelectionMark(3);
  EXPECT_EQ(m_list.SelectionMark(), -1);
}

TEST_F(ProjectListSelectionTest, SelectOnlyReplacesTheSelection) {
  m_list.SetSelected(0, true);
  m_list.SetSelected(2, true);
  // Clears rows 0 and 1 and moves the mark to the row it selects.
  m_list.SelectOnly(2);
  EXPECT_EQ(m_list.SelectedRows(), std::vector<int>{2});
  EXPECT_EQ(MarkedTitle(), "06");
}

TEST_F(ProjectListSelectionTest, RemoveAllClearsSelectionAndMark) {
  m_list.RemoveAll();
  EXPECT_TRUE(m_list.Empty());
  EXPECT_TRUE(m_list.SelectedRows().empty());
  EXPECT_EQ(m_list.SelectionMark(), -1);
  // A row inserted after RemoveAll at an index that was selected before does not come back
  // selected.
  m_list.InsertRow(Numbered("01"));
  EXPECT_FALSE(m_list.IsSelected(0));
}

TEST(ProjectListTest, SingleSelectionNeedsExactlyOneRow) {
  struct Case {
    std::vector<int> selected;
    int expected;  // the row, or the error number thrown
    bool throws;
  };
  // No selected row throws 5, more than one throws 35, and exactly one returns its index.
  const Case cases[] = {
      {{}, 5, true},      {{0}, 0, false},    {{2}, 2, false},
      {{0, 2}, 35, true}, {{1, 2}, 35, true}, {{0, 1, 2}, 35, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selected));
    CProjectList list;
    for (const char* number : {"01", "02", "03"}) {
      list.InsertRow(Numbered(number));
    }
    for (int row : c.selected) list.SetSelected(row, true);
    if (!c.throws) {
      EXPECT_EQ(list.SingleSelection(), c.expected);
      continue;
    }
    try {
      list.SingleSelection();
      ADD_FAILURE() << "no error";
    } catch (const CExcp& error) {
      EXPECT_EQ(ErrorNumber(error.m_nError), c.expected);
    }
  }
}

// The table above checks the selection of a full list; this case checks a list with no rows at all
// and compares the named error.
TEST(ProjectListTest, SingleSelectionOfAnEmptyListIsError5) {
  CProjectList list;
  try {
    list.SingleSelection();
    ADD_FAILURE() << "no error";
  } catch (const CExcp& error) {
    EXPECT_EQ(error.m_nError, Error::NoProjectSelected);
  }
}

TEST(ProjectListTest, BackupPathInUseIgnoresTheCaseOfLetters) {
  CProjectList list;
  list.InsertRow(
      ProjectRow{"01", "Site", "site", "/w/site/", "/Backups/Site/"});
  list.InsertRow(ProjectRow{"02", "Tool", "tool", "/w/tool/", "/b/ÉtÉ_1/"});
  struct Case {
    const char* path;
    bool inUse;
  };
  // The whole path must match, final "/" included; only ASCII letters fold, so "É" and "é" differ,
  // and an empty path matches no row.
  const Case cases[] = {
      {"/Backups/Site/", true},
      {"/backups/site/", true},
      {"/BACKUPS/SITE/", true},
      {"/B/ÉTÉ_1/", true},       // the ASCII letters differ in case only
      {"/b/étÉ_1/", false},      // other letters are compared as they are
      {"/Backups/Site", false},  // the final "/" counts
      {"/Backups/Site2/", false},
      {"/Backups/Sit/", false},
      {"/w/site/", false},  // only the backup column is compared
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.IsBackupPathInUse(c.path), c.inUse) << c.path;
  }
}

// Records each change together with what the list held when it was told,
// reading the list back from inside the call.
class RecordingObserver : public ProjectListObserver {
 public:
  explicit RecordingObserver(CProjectList& list) : m_list(list) {}

  // Reads the list from inside the call, so what it records is the list after the change. For
  // Reset the row is -1, so the recorded title is "".
  void OnProjectListChanged(const ProjectListChange& change) override {
    m_changes.push_back(change);
    m_counts.push_back(m_list.Count());
    m_rows.push_back(m_list.Row(change.row).title);
  }

  CProjectList& m_list;
  std::vector<ProjectListChange> m_changes;
  std::vector<int> m_counts;
  std::vector<std::string> m_rows;
};

TEST(ProjectListTest, ObserverIsToldOfEachChangeAfterItIsMade) {
  CProjectList list;
  RecordingObserver observer(list);
  list.SetObserver(&observer);

  list.InsertRow(Numbered("02", "two"));
  list.InsertRow(Numbered("01", "one"));
  list.UpdateRow(1, Numbered("02", "TWO"));
  list.SetSelected(1, true);
  list.SetSelected(1, true);  // no change, no word
  list.RemoveRow(0);
  list.RemoveAll();
  list.SetObserver(nullptr);
  list.InsertRow(Numbered("03"));

  using Change = ProjectListChange;
  // "01" sorts first, so both inserts are at 0. The second SetSelected changes nothing and sends
  // nothing. After RemoveRow(0), row 0 is "TWO". The insert after SetObserver(nullptr) is not
  // recorded.
  const std::vector<std::pair<Change::Kind, int>> expected = {
      {Change::Inserted, 0},  {Change::Inserted, 0}, {Change::Updated, 1},
      {Change::Selection, 1}, {Change::Removed, 0},  {Change::Reset, -1},
  };
  ASSERT_EQ(observer.m_changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(observer.m_changes[i].kind, expected[i].first) << i;
    EXPECT_EQ(observer.m_changes[i].row, expected[i].second) << i;
  }
  EXPECT_EQ(observer.m_counts, (std::vector<int>{1, 2, 2, 2, 1, 0}));
  EXPECT_EQ(observer.m_rows,
            (std::vector<std::string>{"two", "one", "TWO", "TWO", "TWO", ""}));
}

TEST(ProjectListTest, ConcurrentInsertsNeverShareANumber) {
  CProjectList list;
  // A count of 1000 pads each number to four digits, so the text order matches the numeric order
  // for all 200 rows.
  list.SetProjectCount(1000);
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Four threads insert 50 rows each. The numbers must be unique, run from "0001" to "0200" in
    // sorted order, and leave NextNumber at 201.
    threads.emplace_back([&list] {
      for (int i = 0; i < kEach; ++i) list.InsertProjectRow("P", "", "", "");
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::vector<std::string> numbers = Numbers(list);
  ASSERT_EQ(numbers.size(), std::size_t(kThreads * kEach));
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(),
            numbers.size());
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  EXPECT_EQ(numbers.front(), "0001");
  EXPECT_EQ(numbers.back(), "0200");
  EXPECT_EQ(list.NextNumber(), kThreads * kEach + 1);
}

}  // namespace
}  // namespace ostrel
