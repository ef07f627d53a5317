#include "engine/copy/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

const std::string kTime = "25/12/2009  Friday  14:30:05  ";

// The example backup: one folder and two files copied, one file left out.
WalkResult Example() {
  return {.includedFolders = {"/work/Site/img"},
          .includedFiles = {"/work/Site/index.htm", "/work/Site/img/logo.gif"},
          .excludedFiles = {"/work/Site/notes.txt"},
          .operationTime = kTime};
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
  CReportWriter report;
  EXPECT_TRUE(report.Write(Example(), tree.Path("BakReport.log"), false));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);
  EXPECT_EQ(report.GetPath(), tree.Path("BakReport.log"));
}

TEST(ReportText, SectionsAppearOnlyWithTheirCounts) {
  const std::string time = "\nOperation Time : " + kTime + "\n";
  // A count is the length of its list: a large one is a list of short paths.
  constexpr std::size_t kMany = 1234567;
  std::string manyLines;
  for (std::size_t i = 0; i < kMany; ++i) manyLines += "/f\n";
  struct Case {
    const char* what;
    WalkResult result;
    std::string text;
  };
  const Case cases[] = {
      {"nothing copied or left out: the time lines alone",
       {.operationTime = kTime},
       time},
      {"no time, nothing done: nothing at all", {}, ""},
      {"no exclusions: no closing line",
       {.includedFolders = {"/p/src", "/p/src/x"},
        .includedFiles = {"/p/src/x/a.c"},
        .operationTime = kTime},
       time + "\n" + kIncluded +
           "\nNumber of Folders : 2\nNumber of Files : 1\n"
           "/p/src\n/p/src/x\n/p/src/x/a.c\n"},
      {"root files only: the folder count shows 0",
       {.includedFiles = {"/p/a.c", "/p/b.c"}, .operationTime = kTime},
       time + "\n" + kIncluded +
           "\nNumber of Folders : 0\nNumber of Files : 2\n/p/a.c\n/p/b.c\n"},
      {"empty time: no time line",
       {.includedFolders = {"/p/d"}},
       "\n" + kIncluded + "\nNumber of Folders : 1\n/p/d\n"},
      {"only exclusions: folder and file counts as they are",
       {.excludedFolders = {"/p/Debug"}, .excludedFiles = {"/p/x.obj"}},
       kExcluded +
           "\nNumber of Folders : 1\nNumber of Files : 1\n/p/Debug\n"
           "/p/x.obj\n" +
           kClosing + "\n\n\n\n"},
      {"excluded folders only: no file count",
       {.excludedFolders = {"/p/Debug", "/p/Release"}},
       kExcluded + "\nNumber of Folders : 2\n/p/Debug\n/p/Release\n" +
           kClosing + "\n\n\n\n"},
      {"counts in decimal, however large",
       {.includedFiles = std::vector<std::string>(kMany, "/f")},
       "\n" + kIncluded +
           "\nNumber of Folders : 0\nNumber of Files : 1234567\n" + manyLines},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportText(c.result), c.text) << c.what;
}

TEST(ReportText, FailuresComeBetweenTheIncludedAndTheExcluded) {
  struct Case {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::string counts;
  };
  const Case cases[] = {
      {{"/p/bad"},
       {"/p/x", "/p/ok/y"},
       "Number of Folders : 1\nNumber of Files : 2\n"},
      {{}, {"/p/x", "/p/ok/y"}, "Number of Files : 2\n"},
      {{"/p/bad"}, {}, "Number of Folders : 1\n"},
  };
  for (const Case& c : cases) {
    const WalkResult result{.includedFolders = {"/p/ok"},
                            .includedFiles = {"/p/ok/a"},
                            .excludedFiles = {"/p/z.obj"},
                            .failedFolders = c.folders,
                            .failedFiles = c.files,
                            .operationTime = kTime};
    const std::string failedFolders = c.folders.empty() ? "" : "/p/bad\n";
    const std::string failedFiles = c.files.empty() ? "" : "/p/x\n/p/ok/y\n";
    EXPECT_EQ(ReportText(result),
              "\nOperation Time : " + kTime + "\n\n" + kIncluded +
                  "\nNumber of Folders : 1\nNumber of Files : 1\n"
                  "/p/ok\n/p/ok/a\n" +
                  kFailed + "\n" + c.counts + failedFolders + failedFiles +
                  kExcluded + "\nNumber of Files : 1\n/p/z.obj\n" + kClosing +
                  "\n\n\n\n")
        << c.counts;
  }
  // Failures alone still make the section, and nothing else.
  EXPECT_EQ(ReportText({.failedFiles = {"/p/x"}}),
            kFailed + "\nNumber of Files : 1\n/p/x\n");
}

TEST(ReportText, HeadersAreSixtySixCharactersWide) {
  for (const std::string* line : {&kIncluded, &kExcluded, &kFailed})
    EXPECT_EQ(line->size(), 66u) << *line;
}

// --- the file ---------------------------------------------------------------

TEST(ReportFile, AppendingCreatesTheFileThenAddsEachBackup) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  CReportWriter first;
  EXPECT_TRUE(first.Write(Example(), path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);

  CReportWriter second;
  EXPECT_TRUE(second.Write(
      {.includedFiles = {"/work/Site/index.htm"}, .operationTime = "later  "},
      path, true));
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
  CReportWriter report;
  EXPECT_TRUE(report.Write(Example(), tree.Path("BakReport.log"), true));
  EXPECT_EQ(tree.Read("BakReport.log"),
            "old text\nwith a bare line feed" + kExampleFile);
}

TEST(ReportFile, ReplacingLeavesOnlyThisBackup) {
  TempTree tree;
  tree.Write("BakReport.log", std::string(5000, 'x'));
  CReportWriter report;
  EXPECT_TRUE(report.Write(Example(), tree.Path("BakReport.log"), false));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);
}

TEST(ReportFile, ASecondWriteOfOneWriterNeverRepeatsTheFirst) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  CReportWriter report;
  const WalkResult example = Example();
  ASSERT_TRUE(report.Write(example, path, true));
  ASSERT_TRUE(report.Write(example, path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile + kExampleFile);
  // Replacing writes all the writer has reported.
  ASSERT_TRUE(report.Write(example, path, false));
  EXPECT_EQ(tree.Read("BakReport.log"),
            kExampleFile + kExampleFile + kExampleFile);
}

TEST(ReportFile, AFileThatCannotBeWrittenIsFalse) {
  for (const bool append : {false, true}) {
    TempTree tree("folder/\nfile=1");
    for (const char* relative :
         {"folder", "file/BakReport.log", "missing/BakReport.log"}) {
      CReportWriter report;
      EXPECT_FALSE(report.Write(Example(), tree.Path(relative), append))
          << relative << " append " << append;
      EXPECT_EQ(report.GetPath(), tree.Path(relative));
    }
    EXPECT_EQ(tree.Describe(), "file=1\nfolder/\n") << append;
  }
}

}  // namespace
}  // namespace ostrel
