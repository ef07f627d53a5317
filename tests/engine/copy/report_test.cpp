#include <gtest/gtest.h>

#include <string>

#include "engine/copy/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

const std::string kIncluded =
    "---------------------------[ Included ]---------------------------";
const std::string kExcluded =
    "---------------------------[ Excluded ]---------------------------";
const std::string kFailed =
    "----------------------------[ Failed ]----------------------------";
const std::string kClosing(66, '=');

// Fills the lists and counts as a walk would; the operation time is set
// through a fixed format, since the stamp is the only way in.
class ReportEngine : public CFileSystem {
 public:
  void SetOperationTime(const std::string& text) { m_strOperationTime = text; }

  void Include(const std::string& folders, int nFolders,
               const std::string& files, int nFiles) {
    m_strIncludedFolders = folders;
    m_nIncludedFolders = nFolders;
    m_strIncludedFiles = files;
    m_nIncludedFiles = nFiles;
  }
  void Exclude(const std::string& folders, int nFolders,
               const std::string& files, int nFiles) {
    m_strExcludedFolders = folders;
    m_nExcludedFolders = nFolders;
    m_strExcludedFiles = files;
    m_nExcludedFiles = nFiles;
  }
  void Fail(const std::string& folders, int nFolders, const std::string& files,
            int nFiles) {
    m_strFailedFolders = folders;
    m_nFailedFolders = nFolders;
    m_strFailedFiles = files;
    m_nFailedFiles = nFiles;
  }
};

const std::string kTime = "25/12/2009  Friday  14:30:05  ";

// The example backup: one folder and two files copied, one file left out.
void FillExample(ReportEngine& engine) {
  engine.SetOperationTime(kTime);
  engine.Include("/work/Site/img\n", 1,
                 "/work/Site/index.htm\n/work/Site/img/logo.gif\n", 2);
  engine.Exclude("", 0, "/work/Site/notes.txt\n", 1);
}

const std::string kExampleFile =
    "\r\n"
    "Operation Time : 25/12/2009  Friday  14:30:05  \r\n"
    "\r\n" +
    kIncluded +
    "\r\n"
    "Number of Folders : 1\r\n"
    "Number of Files : 2\r\n"
    "/work/Site/img\r\n"
    "/work/Site/index.htm\r\n"
    "/work/Site/img/logo.gif\r\n" +
    kExcluded +
    "\r\n"
    "Number of Files : 1\r\n"
    "/work/Site/notes.txt\r\n" +
    kClosing + "\r\n\r\n\r\n\r\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// --- the text ---------------------------------------------------------------

TEST(ReportText, TheExampleByteForByte) {
  TempTree tree;
  ReportEngine engine;
  FillExample(engine);
  EXPECT_TRUE(engine.WriteReport(tree.Path("BakReport.log"), false));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);
  EXPECT_EQ(engine.GetReportPath(), tree.Path("BakReport.log"));
}

TEST(ReportText, SectionsAppearOnlyWithTheirCounts) {
  const std::string time = "\nOperation Time : " + kTime + "\n";
  struct Case {
    const char* what;
    void (*fill)(ReportEngine&);
    std::string text;
  };
  const Case cases[] = {
      {"nothing copied or left out: the time lines alone",
       [](ReportEngine& e) { e.SetOperationTime(kTime); }, time},
      {"no time, nothing done: nothing at all", [](ReportEngine&) {}, ""},
      {"no exclusions: no closing line",
       [](ReportEngine& e) {
         e.SetOperationTime(kTime);
         e.Include("/p/src\n/p/src/x\n", 2, "/p/src/x/a.c\n", 1);
       },
       time + "\n" + kIncluded +
           "\nNumber of Folders : 2\nNumber of Files : 1\n"
           "/p/src\n/p/src/x\n/p/src/x/a.c\n"},
      {"root files only: the folder count shows 0",
       [](ReportEngine& e) {
         e.SetOperationTime(kTime);
         e.Include("", 0, "/p/a.c\n/p/b.c\n", 2);
       },
       time + "\n" + kIncluded +
           "\nNumber of Folders : 0\nNumber of Files : 2\n/p/a.c\n/p/b.c\n"},
      {"empty time: no time line",
       [](ReportEngine& e) { e.Include("/p/d\n", 1, "", 0); },
       "\n" + kIncluded + "\nNumber of Folders : 1\n/p/d\n"},
      {"only exclusions: folder and file counts as they are",
       [](ReportEngine& e) { e.Exclude("/p/Debug\n", 1, "/p/x.obj\n", 1); },
       kExcluded +
           "\nNumber of Folders : 1\nNumber of Files : 1\n/p/Debug\n"
           "/p/x.obj\n" +
           kClosing + "\n\n\n\n"},
      {"excluded folders only: no file count",
       [](ReportEngine& e) { e.Exclude("/p/Debug\n/p/Release\n", 2, "", 0); },
       kExcluded + "\nNumber of Folders : 2\n/p/Debug\n/p/Release\n" +
           kClosing + "\n\n\n\n"},
      {"counts in decimal, however large",
       [](ReportEngine& e) { e.Include("", 0, "", 1234567); },
       "\n" + kIncluded +
           "\nNumber of Folders : 0\nNumber of Files : 1234567\n"},
  };
  for (const Case& c : cases) {
    ReportEngine engine;
    c.fill(engine);
    EXPECT_EQ(engine.ReportText(), c.text) << c.what;
  }
}

TEST(ReportText, FailuresComeBetweenTheIncludedAndTheExcluded) {
  struct Case {
    int nFolders;
    int nFiles;
    std::string counts;
  };
  const Case cases[] = {
      {1, 2, "Number of Folders : 1\nNumber of Files : 2\n"},
      {0, 2, "Number of Files : 2\n"},
      {1, 0, "Number of Folders : 1\n"},
  };
  for (const Case& c : cases) {
    ReportEngine engine;
    engine.SetOperationTime(kTime);
    engine.Include("/p/ok\n", 1, "/p/ok/a\n", 1);
    engine.Fail(c.nFolders ? "/p/bad\n" : "", c.nFolders,
                c.nFiles ? "/p/x\n/p/ok/y\n" : "", c.nFiles);
    engine.Exclude("", 0, "/p/z.obj\n", 1);
    const std::string failedFolders = c.nFolders ? "/p/bad\n" : "";
    const std::string failedFiles = c.nFiles ? "/p/x\n/p/ok/y\n" : "";
    EXPECT_EQ(engine.ReportText(),
              "\nOperation Time : " + kTime + "\n\n" + kIncluded +
                  "\nNumber of Folders : 1\nNumber of Files : 1\n"
                  "/p/ok\n/p/ok/a\n" +
                  kFailed + "\n" + c.counts + failedFolders + failedFiles +
                  kExcluded + "\nNumber of Files : 1\n/p/z.obj\n" + kClosing +
                  "\n\n\n\n")
        << c.counts;
  }
  // Failures alone still make the section, and nothing else.
  ReportEngine engine;
  engine.Fail("", 0, "/p/x\n", 1);
  EXPECT_EQ(engine.ReportText(), kFailed + "\nNumber of Files : 1\n/p/x\n");
}

TEST(ReportText, HeadersAreSixtySixCharactersWide) {
  for (const std::string* line : {&kIncluded, &kExcluded, &kFailed})
    EXPECT_EQ(line->size(), 66u) << *line;
}

// --- the file ---------------------------------------------------------------

TEST(ReportFile, AppendingCreatesTheFileThenAddsEachBackup) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  ReportEngine first;
  FillExample(first);
  EXPECT_TRUE(first.WriteReport(path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);

  ReportEngine second;
  second.SetOperationTime("later  ");
  second.Include("", 0, "/work/Site/index.htm\n", 1);
  EXPECT_TRUE(second.WriteReport(path, true));
  EXPECT_EQ(
      tree.Read("BakReport.log"),
      kExampleFile + WithCrLf("\nOperation Time : later  \n\n" + kIncluded +
                              "\nNumber of Folders : 0\n"
                              "Number of Files : 1\n"
                              "/work/Site/index.htm\n"));
}

TEST(ReportFile, AppendingKeepsWhatTheFileHeldAsItWas) {
  TempTree tree;
  tree.Write("BakReport.log", "old text\nwith a bare line feed");
  ReportEngine engine;
  FillExample(engine);
  EXPECT_TRUE(engine.WriteReport(tree.Path("BakReport.log"), true));
  EXPECT_EQ(tree.Read("BakReport.log"),
            "old text\nwith a bare line feed" + kExampleFile);
}

TEST(ReportFile, ReplacingLeavesOnlyThisBackup) {
  TempTree tree;
  tree.Write("BakReport.log", std::string(5000, 'x'));
  ReportEngine engine;
  FillExample(engine);
  EXPECT_TRUE(engine.WriteReport(tree.Path("BakReport.log"), false));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);
}

TEST(ReportFile, ASecondWriteOfOneEngineNeverRepeatsTheFirst) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  ReportEngine engine;
  FillExample(engine);
  ASSERT_TRUE(engine.WriteReport(path, true));
  ASSERT_TRUE(engine.WriteReport(path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile + kExampleFile);
  // Replacing writes all the engine has reported.
  ASSERT_TRUE(engine.WriteReport(path, false));
  EXPECT_EQ(tree.Read("BakReport.log"),
            kExampleFile + kExampleFile + kExampleFile);
}

TEST(ReportFile, AFileThatCannotBeWrittenIsFalse) {
  for (const bool append : {false, true}) {
    TempTree tree("folder/\nfile=1");
    for (const char* relative :
         {"folder", "file/BakReport.log", "missing/BakReport.log"}) {
      ReportEngine engine;
      FillExample(engine);
      EXPECT_FALSE(engine.WriteReport(tree.Path(relative), append))
          << relative << " append " << append;
      EXPECT_EQ(engine.GetReportPath(), tree.Path(relative));
    }
    EXPECT_EQ(tree.Describe(), "file=1\nfolder/\n") << append;
  }
}

// --- the operation time ----------------------------------------------------

TEST(StampOperationTime, StaysWithin127BytesAndWholeCharacters) {
  // Formats without conversions come back as they are, cut.
  struct Case {
    std::string format;
    std::size_t size;
  };
  const std::string twoBytes = "\xC3\xA9";  // one character, two bytes
  const Case cases[] = {
      {"", 0},
      {"Non", 3},
      {std::string(127, 'x'), 127},
      {std::string(300, 'x'), 127},
      // Cut before a character that would not fit whole.
      {std::string(1, 'x') +
           [&] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += twoBytes;
             return s;
           }(),
       127},
      {[&] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += twoBytes;
         return s;
       }(),
       126},
  };
  for (const Case& c : cases) {
    CFileSystem engine;
    engine.SetTimeFormat(c.format);
    engine.StampOperationTime();
    const std::string& time = engine.GetOperationTime();
    EXPECT_EQ(time.size(), c.size) << c.format;
    EXPECT_EQ(time, c.format.substr(0, c.size)) << c.format;
  }
}

TEST(StampOperationTime, TheDefaultFormatGivesDateDayAndTime) {
  CFileSystem engine;
  engine.StampOperationTime();
  const std::string& time = engine.GetOperationTime();
  // "25/12/2009  Friday  14:30:05": the day name in English whatever the
  // locale.
  ASSERT_GE(time.size(), 26u) << time;
  EXPECT_EQ(time[2], '/');
  EXPECT_EQ(time[5], '/');
  EXPECT_EQ(time.substr(10, 2), "  ");
  EXPECT_NE(time.find("day  "), std::string::npos) << time;
  EXPECT_EQ(time[time.size() - 3], ':');

  engine.SetTimeFormat("%Y");
  engine.StampOperationTime();
  EXPECT_EQ(engine.GetOperationTime().size(), 4u);
}

}  // namespace
}  // namespace ostrel
