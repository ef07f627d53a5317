/*
 * Tests the backup report at three levels: ReportText turns a WalkResult into text with LF line
 * ends, EscapedForReport puts each path on one line, and CReportWriter::Write stores that text in
 * a file with CR LF line ends, appending to it or replacing it. The expected text is spelled out
 * in full, so a change in headers, counts, blank lines or section order fails a test. The section
 * order is Included, Failed, Changed While Copied, Never Copied, Excluded, and the closing row of
 * '=' comes only with an Excluded section. Some file tests run Write in an unprivileged process to
 * check read-only places, a size limit, links and FIFOs in the report's place.
 */
#include "engine/copy/report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/copy/report_escape.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged_process.h"

namespace ostrel {
namespace {

using testing::GiveToUnprivileged;
using testing::LetUnprivilegedEnter;
using testing::RunUnprivileged;
using testing::TempTree;

// Headers are written out in full rather than built, so the width check below covers the strings
// the report itself must match.
const std::string kIncluded =
    "---------------------------[ Included ]---------------------------";
const std::string kExcluded =
    "---------------------------[ Excluded ]---------------------------";
const std::string kFailed =
    "----------------------------[ Failed ]----------------------------";
const std::string kChanged =
    "---------------------[ Changed While Copied ]---------------------";
const std::string kNeverCopied =
    "-------------------------[ Never Copied ]-------------------------";
// The closing row appears only when there is an Excluded section, and it is followed by three
// blank lines.
const std::string kClosing(66, '=');

// The trailing two spaces belong to the time; the report copies operationTime as given, so they
// stay at the end of the time line.
const std::string kTime = "25/12/2009  Friday  14:30:05  ";

// The example backup: one folder and two files copied, one file left out.
WalkResult Example() {
  // Lists left out of the designated initializer are empty, so only Included and Excluded sections
  // appear: two counts under Included, only a file count under Excluded.
  return {.includedFolders = {"/work/Site/img"},
          .includedFiles = {"/work/Site/index.htm", "/work/Site/img/logo.gif"},
          .excludedFiles = {"/work/Site/notes.txt"},
          .operationTime = kTime};
}

// The layout is a blank line, the time line, a blank line, then Included with its folder and file
// counts and its paths (folders first), then Excluded, then the closing row and three empty lines.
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

// Puts a CR before every LF without looking for one already there, so it is meant only for text
// with bare LFs: "a\nb" becomes "a\r\nb".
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
  // GetPath gives the path handed to the last Write.
  EXPECT_EQ(report.GetPath(), tree.Path("BakReport.log"));
}

TEST(ReportText, SectionsAppearOnlyWithTheirCounts) {
  // Only the Included header is preceded by a blank line of its own; Failed, Excluded and the
  // other headers follow the previous line directly.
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
  // Included always shows its folder count, even 0, but its file count only when there are files;
  // Excluded shows each count only when it is not zero.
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

// Within Failed, each count and list appears only when it has entries, unlike Included, whose
// folder count shows 0.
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
    // The expected lists follow from whether the case has failed folders or failed files.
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

// A path may be listed both as included and as changed, and skippedFiles is what fills the Never
// Copied section.
TEST(ReportText, ChangedAndNeverCopiedFilesHaveSectionsOfTheirOwn) {
  const std::string changed =
      kChanged + "\nNumber of Files : 2\n/p/log.txt\n/p/db/data\n";
  const std::string neverCopied =
      kNeverCopied + "\nNumber of Files : 1\n/p/run/app.sock\n";
  const std::string included = "\n" + kIncluded +
                               "\nNumber of Folders : 1\nNumber of Files : 2\n"
                               "/p/db\n/p/log.txt\n/p/db/data\n";
  const std::string failed = kFailed + "\nNumber of Files : 1\n/p/locked\n";
  const std::string excluded =
      kExcluded + "\nNumber of Files : 1\n/p/x.obj\n" + kClosing + "\n\n\n\n";
  struct Case {
    const char* what;
    WalkResult result;
    std::string text;
  };
  const Case cases[] = {
      {"every section, in report order",
       {.includedFolders = {"/p/db"},
        .includedFiles = {"/p/log.txt", "/p/db/data"},
        .excludedFiles = {"/p/x.obj"},
        .failedFiles = {"/p/locked"},
        .skippedFiles = {"/p/run/app.sock"},
        .changedFiles = {"/p/log.txt", "/p/db/data"}},
       included + failed + changed + neverCopied + excluded},
      {"changed files alone",
       {.changedFiles = {"/p/log.txt", "/p/db/data"}},
       changed},
      {"never copied files alone",
       {.skippedFiles = {"/p/run/app.sock"}},
       neverCopied},
      {"no exclusions: the report ends with its last list",
       {.skippedFiles = {"/p/run/app.sock"},
        .changedFiles = {"/p/log.txt", "/p/db/data"}},
       changed + neverCopied},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportText(c.result), c.text) << c.what;
}

TEST(ReportText, HeadersAreSixtySixCharactersWide) {
  for (const std::string* line :
       {&kIncluded, &kExcluded, &kFailed, &kChanged, &kNeverCopied})
    EXPECT_EQ(line->size(), 66u) << *line;
}

// --- the paths --------------------------------------------------------------

TEST(ReportPath, NamesAreEscapedToOneLineOfUtf8) {
  // Backslash is doubled, LF, CR and tab become letter escapes, other control bytes and DEL become
  // \xHH in capitals, and valid UTF-8 is kept. Each byte that is not part of a valid sequence
  // (overlong forms, surrogates, values above U+10FFFF) gets its own \xHH, without swallowing a
  // valid character that follows it.
  struct Case {
    const char* what;
    std::string name;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "/p/src/main.c", "/p/src/main.c"},
      {"backslash doubled", "/p/a\\b\\", "/p/a\\\\b\\\\"},
      {"looks escaped but is not", "/p/a\\nb", "/p/a\\\\nb"},
      {"line feed", "/p/a\nb", "/p/a\\nb"},
      {"carriage return", "/p/a\rb", "/p/a\\rb"},
      {"tab", "/p/a\tb", "/p/a\\tb"},
      {"other controls in hex", std::string("\0\x01\x1b\x1f\x7f", 5),
       "\\x00\\x01\\x1B\\x1F\\x7F"},
      {"two-byte UTF-8 kept", "/p/caf\xc3\xa9", "/p/caf\xc3\xa9"},
      {"three-byte UTF-8 kept", "/p/\xe2\x82\xac", "/p/\xe2\x82\xac"},
      {"four-byte UTF-8 kept", "/p/\xf0\x9f\x98\x80", "/p/\xf0\x9f\x98\x80"},
      {"highest code point kept", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"C1 control is valid UTF-8, kept", "\xc2\x85", "\xc2\x85"},
      {"Latin-1 byte", "/p/caf\xe9", "/p/caf\\xE9"},
      {"stray continuation byte", "\x80x\xbf", "\\x80x\\xBF"},
      {"sequence cut by the end", "a\xe2\x82", "a\\xE2\\x82"},
      {"sequence cut by ASCII",
       "\xc3(\xe2\x82"
       "A",
       "\\xC3(\\xE2\\x82A"},
      {"valid character right after a bad lead", "\xe2\xc3\xa9",
       "\\xE2\xc3\xa9"},
      {"overlong forms", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf",
       "\\xC0\\xAF\\xC1\\xBF\\xE0\\x80\\xAF\\xF0\\x80\\x80\\xAF"},
      {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"last code point before the surrogates kept", "\xed\x9f\xbf",
       "\xed\x9f\xbf"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"bytes never in UTF-8", "\xf5\xfe\xff", "\\xF5\\xFE\\xFF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapedForReport(c.name), c.written) << c.what;
}

// The bytes of a name, read back from its escaped form the way the README
// tells a reader to.
std::string ReadBack(const std::string& written) {
  // Reverses the escapes: "\\xE9" yields the byte 0xE9 through a base-16 stoi and a cast to char;
  // n, r and t map to control bytes, and any other letter stands for itself, so "\\\\" gives one
  // backslash.
  std::string name;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] != '\\') {
      name += written[i];
      continue;
    }
    const char kind = written.at(++i);
    if (kind == 'x') {
      name +=
          static_cast<char>(std::stoi(written.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      name += kind == 'n'   ? '\n'
              : kind == 'r' ? '\r'
              : kind == 't' ? '\t'
                            : kind;
    }
  }
  return name;
}

// Every name of up to two bytes, and three-byte names over the bytes where
// the rules change: the written form reads back to the name, so no two names
// are written alike, and it holds nothing that would need escaping again.
TEST(ReportPath, EveryShortNameReadsBackAndNeedsNoSecondEscape) {
  // Two properties are checked: the written form reads back to the name, and escaping it again
  // only doubles its backslashes, which holds only if everything else in it is printable ASCII or
  // valid UTF-8.
  const auto check = [](const std::string& name) {
    const std::string written = EscapedForReport(name);
    std::string doubled;
    for (const char c : written)
      doubled += c == '\\' ? "\\\\" : std::string(1, c);
    return ReadBack(written) == name && EscapedForReport(written) == doubled;
  };
  // Every failure is counted, but only the first four are printed, to keep the output short.
  int wrong = 0;
  for (int a = 0; a < 256; ++a) {
    // b of -1 stands for no second byte, so all 256 one-byte names and all 65536 two-byte names
    // are tried.
    for (int b = -1; b < 256; ++b) {
      std::string name(1, static_cast<char>(a));
      if (b >= 0) name += static_cast<char>(b);
      if (!check(name) && ++wrong < 5)
        ADD_FAILURE() << ::testing::PrintToString(name);
    }
  }
  // These bytes lie at the UTF-8 limits: the ASCII end, continuation ranges, the overlong leads C0
  // and C1, the surrogate lead ED, and the F4/F5 limit. Taken three at a time they give 8000
  // names.
  const int edges[] = {0x00, 0x0A, 0x5C, 0x7F, 0x80, 0x8F, 0x90,
                       0x9F, 0xA0, 0xBF, 0xC1, 0xC2, 0xDF, 0xE0,
                       0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (const int a : edges)
    for (const int b : edges)
      for (const int c : edges) {
        const std::string name{static_cast<char>(a), static_cast<char>(b),
                               static_cast<char>(c)};
        if (!check(name) && ++wrong < 5)
          ADD_FAILURE() << ::testing::PrintToString(name);
      }
  EXPECT_EQ(wrong, 0);
}

// However the names are made, every line of the file ends in CR LF and is
// one path or one line of the report's own.
TEST(ReportPath, EveryListIsEscapedInTheFile) {
  // The name holds LF, CR, a backslash and a byte never valid in UTF-8; `written` is its escaped
  // form.
  const std::string odd = "/p/a\nb\rc\\d\xff";
  const std::string written = "/p/a\\nb\\rc\\\\d\\xFF";
  TempTree tree;
  CReportWriter report;
  // The same path goes into all eight lists, so exactly eight lines must be that path.
  ASSERT_TRUE(report.Write({.includedFolders = {odd},
                            .includedFiles = {odd},
                            .excludedFolders = {odd},
                            .excludedFiles = {odd},
                            .failedFolders = {odd},
                            .failedFiles = {odd},
                            .skippedFiles = {odd},
                            .changedFiles = {odd}},
                           tree.Path("BakReport.log"), false));
  const std::string file = tree.Read("BakReport.log");
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each CR LF ends one line, and start reaches the file size only if the last bytes are CR LF.
  for (std::size_t end; (end = file.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(file.substr(start, end - start));
  EXPECT_EQ(start, file.size()) << "the file ends in CR LF";
  std::size_t paths = 0;
  for (const std::string& line : lines) {
    // A CR or LF left inside a line would mean a path broke out of its line.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    // Only path lines begin with "/p/"; headers, counts and the time line do not.
    if (line.starts_with("/p/")) {
      EXPECT_EQ(line, written);
      ++paths;
    }
  }
  EXPECT_EQ(paths, 8u);
}

// --- the file ---------------------------------------------------------------

TEST(ReportFile, AppendingCreatesTheFileThenAddsEachBackup) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  CReportWriter first;
  // Appending to a report that does not exist yet creates it with exactly this backup's text.
  EXPECT_TRUE(first.Write(Example(), path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);

  CReportWriter second;
  EXPECT_TRUE(second.Write(
      {.includedFiles = {"/work/Site/index.htm"}, .operationTime = "later  "},
      path, true));
  // The second backup follows the first directly, starting with its own blank line, and has the
  // same shape with CR LF ends.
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
  // The old text, bare LF included, is kept byte for byte, and the new text is joined right after
  // it with no separator.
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

// A writer keeps no memory of what it wrote: the same result appended twice appears twice, and a
// replacing write leaves a single copy.
TEST(ReportFile, AWriterWritesEachResultOnce) {
  TempTree tree;
  const std::string path = tree.Path("BakReport.log");
  CReportWriter report;
  const WalkResult example = Example();
  ASSERT_TRUE(report.Write(example, path, true));
  ASSERT_TRUE(report.Write(example, path, true));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile + kExampleFile);
  ASSERT_TRUE(report.Write(example, path, false));
  EXPECT_EQ(tree.Read("BakReport.log"), kExampleFile);
}

// Neither way of writing reads the old report: one the writer may not read
// is added to or replaced all the same, and keeps its permissions.
TEST(ReportFile, TheOldReportIsNeverRead) {
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "appending" : "replacing");
    TempTree tree("bak/BakReport.log=old");
    const std::string report = tree.Path("bak/BakReport.log");
    LetUnprivilegedEnter(tree.Root());
    GiveToUnprivileged(tree.Path("bak"));
    GiveToUnprivileged(report);
    // Mode 0200 lets the file be written but not read, so a Write that read the old report would
    // fail here.
    ASSERT_EQ(chmod(report.c_str(), 0200), 0);
    EXPECT_EQ(RunUnprivileged([&] {
                CReportWriter writer;
                return writer.Write(Example(), report, append) ? 1 : 0;
              }),
              1);
    EXPECT_EQ(tree.Read("bak/BakReport.log"),
              (append ? "old" : "") + kExampleFile);
    struct stat info {};
    ASSERT_EQ(stat(report.c_str(), &info), 0);
    // Replacing must keep the old mode rather than leave a new file with default permissions.
    EXPECT_EQ(info.st_mode & 07777, 0200u);
  }
}

// An append the file system stops halfway (here the file size limit) is
// taken back: the report holds what it held, and the write is false.
TEST(ReportFile, AnAppendThatFailsHalfwayLeavesTheOldReport) {
  TempTree tree("bak/BakReport.log=old");
  const std::string report = tree.Path("bak/BakReport.log");
  WalkResult large = Example();
  // 20000 paths of 33 bytes, plus CR LF each, make about 700000 bytes, far above the 64 KiB limit
  // set below.
  large.includedFiles.assign(20'000, "/work/Site/a/long/enough/path.htm");
  LetUnprivilegedEnter(tree.Root());
  GiveToUnprivileged(tree.Path("bak"));
  GiveToUnprivileged(report);
  EXPECT_EQ(RunUnprivileged([&] {
              // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of
              // killing the process, so Write can see the failure and return.
              signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{64 * 1024, 64 * 1024};
              setrlimit(RLIMIT_FSIZE, &limit);
              CReportWriter writer;
              return writer.Write(large, report, true) ? 1 : 0;
            }),
            0);
  // Only "old" remains: whatever part of the append got written was removed again.
  EXPECT_EQ(tree.Read("bak/BakReport.log"), "old");
}

// The backup folder may hold a link planted in the report's place: the
// report replaces the link and never writes where it points.
TEST(ReportFile, ALinkInItsPlaceIsReplacedNeverWrittenThrough) {
  struct Case {
    const char* what;
    const char* link;
  };
  // Links to a file, to a link, to nothing, and to a folder are each tried with both ways of
  // writing.
  const Case cases[] = {
      {"link to a file", "bak/BakReport.log -> ../victim/file"},
      {"link to a link", "bak/BakReport.log -> ../victim/link"},
      {"dangling link", "bak/BakReport.log -> ../victim/missing"},
      {"link to a folder", "bak/BakReport.log -> ../victim"},
  };
  const std::string victim = "file=keep\nlink -> file\n";
  for (const bool append : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (append ? ", appending" : ""));
      TempTree tree("bak/\nvictim/file=keep\nvictim/link -> file\n" +
                    std::string(c.link));
      CReportWriter report;
      EXPECT_TRUE(
          report.Write(Example(), tree.Path("bak/BakReport.log"), append));
      EXPECT_EQ(tree.Describe("victim"), victim);
      struct stat info {};
      ASSERT_EQ(lstat(tree.Path("bak/BakReport.log").c_str(), &info), 0);
      // The link itself must be gone from the report's place, replaced by a regular file.
      EXPECT_TRUE(S_ISREG(info.st_mode));
      // Nothing of what the link pointed to comes into the report.
      EXPECT_EQ(tree.Read("bak/BakReport.log"), kExampleFile);
    }
  }
}

TEST(ReportFile, AFileThatCannotBeWrittenIsFalse) {
  for (const bool append : {false, true}) {
    TempTree tree("folder/\nfile=1");
    // An existing folder, a path below a regular file, and a path below a missing folder give
    // three places no report file can go.
    for (const char* relative :
         {"folder", "file/BakReport.log", "missing/BakReport.log"}) {
      CReportWriter report;
      EXPECT_FALSE(report.Write(Example(), tree.Path(relative), append))
          << relative << " append " << append;
      // GetPath records the requested path even when the write fails.
      EXPECT_EQ(report.GetPath(), tree.Path(relative));
    }
    // No failed write creates or removes anything in the tree.
    EXPECT_EQ(tree.Describe(), "file=1\nfolder/\n") << append;
  }
}

// Places a person may leave the report unwritable in: each write is false
// and leaves the backup folder and anything a link there names as they were.
TEST(ReportFile, AnUnwritablePlaceIsFalseAndLeftAlone) {
  struct Case {
    const char* what;
    const char* tree;
    mode_t folderMode;
    // When reportMode is not 0, the report is handed over and made 0444, so the folder stays
    // writable and only the file refuses writes.
    mode_t reportMode;  // 0: leave the report's bits alone
  };
  const Case cases[] = {
      {"read-only backup folder, no report yet", "bak/", 0555, 0},
      {"read-only backup folder with a report", "bak/BakReport.log=old", 0555,
       0},
      {"read-only backup folder with a link in the report's place",
       "bak/BakReport.log -> ../victim\nvictim=keep", 0555, 0},
      {"read-only report", "bak/BakReport.log=old", 0755, 0444},
  };
  for (const bool append : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (append ? ", appending" : ""));
      TempTree tree(c.tree);
      const std::string report = tree.Path("bak/BakReport.log");
      LetUnprivilegedEnter(tree.Root());
      GiveToUnprivileged(tree.Path("bak"));
      if (c.reportMode != 0) {
        GiveToUnprivileged(report);
        ASSERT_EQ(chmod(report.c_str(), c.reportMode), 0);
      }
      ASSERT_EQ(chmod(tree.Path("bak").c_str(), c.folderMode), 0);
      // The tree is described after all the modes are set, and the failed unprivileged write must
      // leave that description unchanged, including what the link names.
      const std::string before = tree.Describe();
      EXPECT_EQ(RunUnprivileged([&] {
                  CReportWriter writer;
                  return writer.Write(Example(), report, append) ? 1 : 0;
                }),
                0);
      EXPECT_EQ(tree.Describe(), before);
    }
  }
}

// A FIFO in the report's place is neither waited on nor replaced.
TEST(ReportFile, AFifoInItsPlaceIsFalseAtOnce) {
  // Opening a FIFO for writing with no reader blocks, so a Write that opened it would hang this
  // test instead of returning false.
  for (const bool append : {false, true}) {
    TempTree tree("bak/");
    const std::string report = tree.Path("bak/BakReport.log");
    ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
    CReportWriter writer;
    EXPECT_FALSE(writer.Write(Example(), report, append)) << append;
    struct stat info {};
    ASSERT_EQ(lstat(report.c_str(), &info), 0);
    // lstat shows the FIFO still in place: it was not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << append;
  }
}

}  // namespace
}  // namespace ostrel
