/*
 * Tests the project registry, the "[Project Index]" file that LoadProjectList reads into a
 * CProjectList, that AddProject appends to and that RewriteProjectList rebuilds from the list.
 * Each fixture test writes the file text into a temporary tree with Store, reloads the list with
 * Load, and checks either the list's rows or the stored text, compared character for character.
 * RegistryOf builds the text these checks start from. RegistryLookupTest swaps in a registry with
 * a gap in its index, a key beyond "Number" and two projects sharing one path, to show which
 * entries FindProjectByNumber and FindProjectByPath accept.
 */
#include "projects/project_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "projects/project_number.h"
#include "tests/projects/list_columns.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::Numbers;
using testing::Titles;

using testing::TempTree;

// A registry of `count` projects "P1" to "Pn" as a rewrite leaves it.
std::string RegistryOf(int count) {
  // For count 2 this yields "Number=2", "MBakDir=/b/", "1=P1", "2=P2", then the sections [P1]
  // (Name=p1, Path=/w/p1/, Backup=/b/P1/, Delete=0) and [P2]. Every index key comes before the
  // first section.
  std::string index =
      "[Project Index]\nNumber=" + std::to_string(count) + "\nMBakDir=/b/\n";
  std::string sections;
  for (int n = 1; n <= count; ++n) {
    const std::string title = "P" + std::to_string(n);
    index += std::to_string(n) + "=" + title + "\n";
    sections += "[" + title + "]\nName=p" + std::to_string(n) + "\nPath=/w/p" +
                std::to_string(n) + "/\nBackup=/b/" + title + "/\nDelete=0\n";
  }
  return index + sections;
}

class ProjectRegistryTest : public ::testing::Test {
 protected:
  ProjectRegistryTest() {
    // Tests write the file through m_tree and read it through m_registry, so both must name the
    // same Ostrel.ini in the temporary tree.
    m_registry.Create(m_tree.Path("Ostrel.ini"), true, false);
  }

  void Store(const std::string& text) const {
    m_tree.Write("Ostrel.ini", text);
  }
  std::string Stored() const { return m_tree.Read("Ostrel.ini"); }
  // Load fills m_list from whatever text Store last wrote.
  void Load() { LoadProjectList(m_registry, m_list); }

  TempTree m_tree;
  CProfileFile m_registry;
  CProjectList m_list;
};

// The width is the digit count of `count`, never less than two: 7 of 150 gives "007" and 1 of 0
// gives "01". A number wider than the count is not cut: 12345 of 1000 stays "12345".
TEST(ProjectNumberTest, PadsToTheWidthOfTheCount) {
  struct Case {
    int number;
    int count;
    const char* text;
  };
  const Case cases[] = {
      {1, 0, "01"},      {1, 9, "01"},         {9, 9, "09"},
      {99, 99, "99"},    {100, 99, "100"},     {1, 100, "001"},
      {7, 150, "007"},   {150, 150, "150"},    {999, 999, "999"},
      {1, 1000, "0001"}, {1000, 1000, "1000"}, {12345, 1000, "12345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatProjectNumber(c.number, c.count), c.text)
        << c.number << " of " << c.count;
  }
}

// Padding every row to the final count's width is what lets the numbers sort as plain text: with
// 150 rows, row 1 reads "001", not "01".
TEST_F(ProjectRegistryTest, LoadNumbersEveryRowForTheFinalCount) {
  struct Case {
    int count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {9, "01", "09"}, {150, "001", "150"}, {1000, "0001", "1000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Store(RegistryOf(c.count));
    Load();
    // ASSERT ends the test on a wrong count, so front() and back() below never run on an empty
    // vector.
    ASSERT_EQ(m_list.Count(), c.count);
    const std::vector<std::string> numbers = Numbers(m_list);
    EXPECT_EQ(numbers.front(), c.first);
    EXPECT_EQ(numbers.back(), c.last);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [&](auto& text) {
      return text.size() == numbers.back().size();
    }));
    // Row n is project n, with its cells.
    const ProjectRow last = m_list.Row(c.count - 1);
    const std::string n = std::to_string(c.count);
    EXPECT_EQ(last, (ProjectRow{c.last, "P" + n, "p" + n, "/w/p" + n + "/",
                                "/b/P" + n + "/"}));
    EXPECT_EQ(m_list.ProjectCount(), c.count);
    // The next number handed out is one past the number of projects loaded.
    EXPECT_EQ(m_list.NextNumber(), c.count + 1);
  }
}

// "Number" is read as a leading integer: "1xyz" gives 1, so "2=B" is ignored, while "abc", "-3"
// and a missing key give no rows at all.
TEST_F(ProjectRegistryTest, LoadTakesTheCountAsItReadsAndChecksNothingElse) {
  struct Case {
    const char* text;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"", {}},
      {"[Project Index]\n1=A\n[A]\nName=a\n", {}},  // no "Number"
      {"[Project Index]\nNumber=abc\n1=A\n", {}},
      {"[Project Index]\nNumber=-3\n1=A\n", {}},
      {"[Project Index]\nNumber=1xyz\n1=A\n2=B\n", {"A"}},
      // A missing title key or section gives a row of empty cells.
      {"[Project Index]\nNumber=3\n1=A\n3=C\n", {"A", "", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Store(c.text);
    Load();
    EXPECT_EQ(Titles(m_list), c.titles);
    EXPECT_EQ(m_list.ProjectCount(), int(c.titles.size()));
  }
  // m_list still holds the last case, Number=3 with key 2 missing. Row 1 ("02") has every cell
  // empty, and row 2 ("03") has title C with empty cells, because section [C] does not exist.
  EXPECT_EQ(m_list.Row(1), (ProjectRow{"02", "", "", "", ""}));
  EXPECT_EQ(m_list.Row(2), (ProjectRow{"03", "C", "", "", ""}));
}

TEST_F(ProjectRegistryTest, LoadReplacesWhatTheListHeld) {
  Store(RegistryOf(3));
  Load();
  // A selection made before the reload must be gone afterwards, mark included.
  m_list.SelectOnly(1);
  Load();
  EXPECT_EQ(Numbers(m_list), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_TRUE(m_list.SelectedRows().empty());
  EXPECT_FALSE(m_list.HasSelectionMark());
}

TEST_F(ProjectRegistryTest, AddProjectAppendsKeyAndSection) {
  // The row goes into the list first, since AddProject takes the list's count for "Number". Name
  // comes from the last component of the project path, and both paths gain a trailing slash:
  // "/w/site" is stored as "/w/site/".
  m_list.InsertProjectRow("Site", "site", "/w/site/", "/b/Site/");
  EXPECT_TRUE(AddProject(m_registry, m_list, "Site", "/w/site", "/b/Site",
                         std::string("/b/")));
  EXPECT_EQ(Stored(),
            "[Project Index]\nNumber=1\nMBakDir=/b/\n1=Site\n"
            "[Site]\nName=site\nPath=/w/site/\nBackup=/b/Site/\nDelete=0\n");
  EXPECT_EQ(m_list.ProjectCount(), 1);

  // Added without a main backup folder (Add Existing Project): "MBakDir"
  // keeps the value of the last New Project.
  m_list.InsertProjectRow("Tool", "tool", "/w/x/tool/", "/old/t/");
  // With std::nullopt the existing "MBakDir=/b/" stays untouched.
  EXPECT_TRUE(AddProject(m_registry, m_list, "Tool", "/w/x/tool", "/old/t",
                         std::nullopt));
  EXPECT_EQ(Stored(),
            "[Project Index]\nNumber=2\nMBakDir=/b/\n1=Site\n2=Tool\n"
            "[Site]\nName=site\nPath=/w/site/\nBackup=/b/Site/\nDelete=0\n"
            "[Tool]\nName=tool\nPath=/w/x/tool/\nBackup=/old/t/\nDelete=0\n");
  EXPECT_EQ(m_list.ProjectCount(), 2);
}

// A registry that cannot take the project (here a value it cannot hold, a
// title with a line break) keeps its text, and the list keeps its count.
TEST_F(ProjectRegistryTest, AddProjectThatDoesNotLandChangesNothing) {
  Store(RegistryOf(2));
  Load();
  // The title with a line break makes AddProject return false; the file text and the count of 2
  // are unchanged.
  EXPECT_FALSE(AddProject(m_registry, m_list, "Two\nLines", "/w/x", "/b/x",
                          std::string("/b/")));
  EXPECT_EQ(Stored(), RegistryOf(2));
  EXPECT_EQ(m_list.ProjectCount(), 2);
}

// With no main folder given and none stored before, no "MBakDir" key is written at all.
TEST_F(ProjectRegistryTest, AddProjectWithoutMainFolderWritesNone) {
  EXPECT_TRUE(
      AddProject(m_registry, m_list, "Tool", "/w/tool", "/b/t", std::nullopt));
  EXPECT_EQ(Stored(),
            "[Project Index]\nNumber=1\n1=Tool\n"
            "[Tool]\nName=tool\nPath=/w/tool/\nBackup=/b/t/\nDelete=0\n");
}

TEST_F(ProjectRegistryTest, AddProjectStoresTheMainFolderWithItsSlash) {
  for (const char* given : {"/b/", "/b"}) {
    Store("");
    // Store("") and the zero count make the second pass start as empty as the first.
    m_list.SetProjectCount(0);
    EXPECT_TRUE(AddProject(m_registry, m_list, "Site", "/w/site", "/b/Site",
                           std::string(given)));
    EXPECT_EQ(m_registry.ReadString("Project Index", "MBakDir"), "/b/")
        << given;
  }
}

// A project at the root keeps the root as its path.
TEST_F(ProjectRegistryTest, AddProjectOfTheRootFolder) {
  EXPECT_TRUE(
      AddProject(m_registry, m_list, "Root", "", "/b/Root", std::nullopt));
  // An empty project path has an empty last component, so Name is "" and Path is the root "/".
  EXPECT_EQ(m_registry.ReadString("Root", "Name"), "");
  EXPECT_EQ(m_registry.ReadString("Root", "Path"), "/");
}

// Rows sort by their number text, and the 99 loaded rows keep two digits, so the new "100" lands
// between "10" and "11". Only a reload renumbers every row to three digits.
TEST_F(ProjectRegistryTest, AddingTheHundredthSortsBetween10And11UntilReload) {
  Store(RegistryOf(99));
  Load();
  const int row =
      m_list.InsertProjectRow("P100", "p100", "/w/p100/", "/b/P100/");
  EXPECT_TRUE(AddProject(m_registry, m_list, "P100", "/w/p100", "/b/P100",
                         std::nullopt));
  // Row index 10 is the slot just after row 9 ("10") and just before the old row 10 ("11").
  EXPECT_EQ(row, 10);
  EXPECT_EQ(m_list.Row(9).number, "10");
  EXPECT_EQ(m_list.Row(10).number, "100");
  EXPECT_EQ(m_list.Row(11).number, "11");
  EXPECT_EQ(m_registry.ReadInt("Project Index", "Number"), 100);

  Load();
  const std::vector<std::string> numbers = Numbers(m_list);
  ASSERT_EQ(numbers.size(), 100u);
  EXPECT_EQ(numbers[0], "001");
  EXPECT_EQ(numbers[9], "010");
  EXPECT_EQ(numbers[10], "011");
  EXPECT_EQ(m_list.Row(99),
            (ProjectRow{"100", "P100", "p100", "/w/p100/", "/b/P100/"}));
}

// Delete values are copied as text: Alpha keeps 1, and Gamma, which had no key, gets an empty
// "Delete=". Beta's section disappears once its row is removed.
TEST_F(ProjectRegistryTest, RewriteRenumbersAndKeepsDeleteFlags) {
  Store(
      "[Project Index]\nNumber=3\nMBakDir=/b/\n1=Alpha\n2=Beta\n3=Gamma\n"
      "[Alpha]\nName=alpha\nPath=/w/alpha/\nBackup=/b/Alpha/\nDelete=1\n"
      "[Beta]\nName=beta\nPath=/w/beta/\nBackup=/b/Beta/\nDelete=0\n"
      "[Gamma]\nName=gamma\nPath=/w/gamma/\nBackup=/b/Gamma/\n");
  Load();
  // Row indexes start at 0, so this removes Beta.
  m_list.RemoveRow(1);
  EXPECT_TRUE(RewriteProjectList(m_registry, m_list));
  EXPECT_EQ(Stored(),
            "[Project Index]\nNumber=2\nMBakDir=/b/\n1=Alpha\n2=Gamma\n"
            "[Alpha]\nName=alpha\nPath=/w/alpha/\nBackup=/b/Alpha/\nDelete=1\n"
            "[Gamma]\nName=gamma\nPath=/w/gamma/\nBackup=/b/Gamma/\n"
            "Delete=\n");
  Load();
  EXPECT_EQ(Numbers(m_list), (std::vector<std::string>{"01", "02"}));
  EXPECT_EQ(Titles(m_list), (std::vector<std::string>{"Alpha", "Gamma"}));
}

// The rewrite makes the file the profile functions would make from an empty
// file with the same writes, whatever the titles: duplicates in other
// letter case share a section, blanks around a section name are dropped, a
// title that cannot name a section gets its index key only.
TEST_F(ProjectRegistryTest, RewriteWritesWhatTheProfileFunctionsWould) {
  // [Tool]'s Extra key and the [Orphan] section are absent from the expected output, so the
  // rewrite builds the file anew from the list.
  Store(
      "[Project Index]\nNumber=1\n1=Site\n"
      "[Site]\nName=s\nPath=/w/s/\nBackup=/b/s/\nDelete=1\n"
      "[Tool]\nName=t\nPath=/w/t/\nBackup=/b/t/\nDelete=0\nExtra=x\n"
      "[Orphan]\nName=o\n");
  const std::vector<ProjectRow> rows = {
      {"01", "Site", "s", "/w/s/", "/b/s/"},
      {"02", "SITE", "S2", "/w/S2/", "/b/S2/"},
      {"03", " Tool ", "t", "/w/t/", "/b/t/"},
      {"04", "", "", "", ""},
  };
  for (const ProjectRow& row : rows) m_list.InsertRow(row);
  std::vector<std::string> deletes;
  for (const ProjectRow& row : rows) {
    // Delete values are read before the rewrite replaces the sections. Section lookup ignores
    // case, so "SITE" reads Site's 1.
    deletes.push_back(m_registry.ReadString(row.title, "Delete"));
  }

  EXPECT_TRUE(RewriteProjectList(m_registry, m_list));

  CProfileFile expected;
  expected.Create(m_tree.Path("expected.ini"), true, true);
  // The expected file replays the same writes on a fresh file. "SITE" overwrites Site's Name with
  // S2, " Tool " writes into [Tool], and the empty title leaves only "4=".
  expected.WriteInt("Project Index", "Number", int(rows.size()));
  expected.WriteString("Project Index", "MBakDir", "");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    expected.WriteIndexed("Project Index", int(i + 1), rows[i].title);
    expected.WriteString(rows[i].title, "Name", rows[i].folder);
    expected.WriteString(rows[i].title, "Path", rows[i].projectPath);
    expected.WriteString(rows[i].title, "Backup", rows[i].backupPath);
    expected.WriteString(rows[i].title, "Delete", deletes[i]);
  }
  EXPECT_EQ(Stored(), m_tree.Read("expected.ini"));
  EXPECT_EQ(Stored(),
            "[Project Index]\nNumber=4\nMBakDir=\n1=Site\n2=SITE\n3= Tool \n"
            "4=\n"
            "[Site]\nName=S2\nPath=/w/S2/\nBackup=/b/S2/\nDelete=1\n"
            "[Tool]\nName=t\nPath=/w/t/\nBackup=/b/t/\nDelete=0\n");
}

// An empty list still leaves the index, with Number=0 and the MBakDir value kept.
TEST_F(ProjectRegistryTest, RewriteOfAnEmptyListLeavesTheIndexOnly) {
  Store(RegistryOf(2));
  Load();
  m_list.RemoveAll();
  EXPECT_TRUE(RewriteProjectList(m_registry, m_list));
  EXPECT_EQ(Stored(), "[Project Index]\nNumber=0\nMBakDir=/b/\n");
}

// Lookups as the command line makes them: a fresh read of the file each time.
class RegistryLookupTest : public ProjectRegistryTest {
 protected:
  // Number=4, yet key 2 is missing and key 5 lies beyond the count. Delta shares Gamma's path, and
  // neither Delta nor Extra has a Delete key.
  void SetUp() override {
    Store(
        "[Project Index]\nNumber=4\n1=Alpha\n3=Gamma\n4=Delta\n5=Extra\n"
        "[Alpha]\nName=alpha\nPath=/w/alpha/\nBackup=/b/Alpha/\nDelete=1\n"
        "[Gamma]\nName=gamma\nPath=/w/gamma/\nBackup=/b/Gamma/\nDelete=0\n"
        "[Delta]\nName=delta\nPath=/w/gamma/\nBackup=/b/Delta/\n"
        "[Extra]\nName=extra\nPath=/w/extra/\nBackup=/b/Extra/\n");
  }

  // Flattens a result to one line: "none" for no project, otherwise its fields, with " deleted"
  // appended when the flag is set.
  static std::string Described(const std::optional<RegisteredProject>& p) {
    if (!p) return "none";
    return std::to_string(p->number) + " " + p->title + " " + p->name + " " +
           p->path + " " + p->backup + (p->deleted ? " deleted" : "");
  }
};

TEST_F(RegistryLookupTest, ByNumber) {
  struct Case {
    int number;
    const char* found;
  };
  // Project 5 has both a key and a section, but lies past "Number=4", so it is not found.
  const Case cases[] = {
      {1, "1 Alpha alpha /w/alpha/ /b/Alpha/ deleted"},
      {3, "3 Gamma gamma /w/gamma/ /b/Gamma/"},
      {4, "4 Delta delta /w/gamma/ /b/Delta/"},
      {2, "none"},  // no title key
      {5, "none"},  // beyond "Number"
      {0, "none"},
      {-1, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Described(FindProjectByNumber(m_registry, c.number)), c.found)
        << c.number;
  }
}

TEST_F(RegistryLookupTest, ByPathComparesTheExactText) {
  struct Case {
    const char* path;
    const char* found;
  };
  // Gamma (3) and Delta (4) share "/w/gamma/", and the lower number is returned. A trailing slash
  // or letter case that differs matches nothing.
  const Case cases[] = {
      {"/w/alpha/", "1 Alpha alpha /w/alpha/ /b/Alpha/ deleted"},
      {"/w/gamma/", "3 Gamma gamma /w/gamma/ /b/Gamma/"},  // the first one
      {"/w/Gamma/", "none"},
      {"/w/gamma", "none"},
      {"/w/extra/", "none"},  // beyond "Number"
      {"", "none"},           // the missing project 2 matches nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Described(FindProjectByPath(m_registry, c.path)), c.found)
        << c.path;
  }
}

// A registry of thousands of projects, as a long-used program keeps: each
// project is found by its folder with its own values, never a neighbour's,
// whatever the letter case of its section's header.
TEST_F(RegistryLookupTest, ByPathOverManyProjects) {
  // Headers spelled "PROJECT n" must still match index titles "Project n", while paths are
  // compared exactly.
  constexpr int kCount = 3000;
  std::string index =
      "[Project Index]\nNumber=" + std::to_string(kCount) + "\n";
  std::string sections;
  for (int n = 1; n <= kCount; ++n) {
    const std::string id = std::to_string(n);
    index += id + "=Project " + id + "\n";
    // Every third header is spelled in capitals: names match in any case.
    const std::string header = n % 3 == 0 ? "PROJECT " + id : "Project " + id;
    sections += "[" + header + "]\nName=p" + id + "\nPath=/w/p" + id +
                "/\nBackup=/b/p" + id + "/\nDelete=0\n";
  }
  Store(index + sections);
  struct Case {
    const char* path;
    const char* found;
  };
  const Case cases[] = {
      {"/w/p1/", "1 Project 1 p1 /w/p1/ /b/p1/"},
      {"/w/p1500/", "1500 Project 1500 p1500 /w/p1500/ /b/p1500/"},
      {"/w/p3000/", "3000 Project 3000 p3000 /w/p3000/ /b/p3000/"},
      {"/w/P3000/", "none"},  // paths compare exactly
      {"/w/p3001/", "none"},
      {"/w/p30/0/", "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Described(FindProjectByPath(m_registry, c.path)), c.found)
        << c.path;
  }
}

TEST_F(RegistryLookupTest, DeleteReadsAsAnInteger) {
  struct Case {
    const char* stored;
    bool deleted;
  };
  // The value reads as a leading integer: " 1" and "1x" count as 1. Only 1 means deleted, so "2"
  // and "" do not.
  const Case cases[] = {{"1", true},  {" 1", true}, {"1x", true},
                        {"0", false}, {"2", false}, {"", false}};
  for (const Case& c : cases) {
    // The write goes through m_registry, and the lookup that follows reads the file anew, so each
    // case sees its own value.
    m_registry.WriteString("Gamma", "Delete", c.stored);
    const auto project = FindProjectByNumber(m_registry, 3);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->deleted, c.deleted) << c.stored;
  }
}

}  // namespace
}  // namespace ostrel
