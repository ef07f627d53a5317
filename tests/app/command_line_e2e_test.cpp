// The built program backing up projects from the command line, as a build
// system runs it: references, checks, formats, reports, filters, rotation,
// Ctrl-C and the exit statuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/profile_file.h"
#include "platform/process.h"
#include "tests/app/command_line_fixture.h"
#include "tests/support/leased_file.h"

namespace ostrel {
namespace {

using testing::ChildProcess;
using testing::kChildTimeout;
using testing::ProjectSetup;
using testing::RunResult;
using Names = std::vector<std::string>;

// Matches `part` anywhere in `text`; the tests use it on the child's whole stderr, so a message
// that spans lines must be given with its "\n" and its indentation.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Counts non-overlapping matches: each search resumes just after the previous match, so
// CountOf("aaaa", "aa") gives 2, not 3.
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// "<base>(0000n);dd-mm-yyyy;hh-mm" for version number n.
bool IsVersionName(const std::string& name, const std::string& base, int n) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", n);
  const std::string prefix = base + "(" + number + ");";
  // Each '#' in the shape must be a digit and every other character must equal itself, so only the
  // layout of the name's time part is checked, never the time it records.
  constexpr std::string_view kShape = "##-##-####;##-##";  // # is a digit
  // The length test comes first, so the loop below never reads past the name's end. Example: base
  // "Site" with n 3 needs "Site(00003);" followed by exactly 16 characters of the shape.
  if (name.size() != prefix.size() + kShape.size() ||
      name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = name[prefix.size() + i];
    const bool fits = kShape[i] == '#' ? c >= '0' && c <= '9' : c == kShape[i];
    if (!fits) return false;
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the report's "\r\n" line ends as written for the checks; a file that cannot
  // be opened yields an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The RAR stand-in lies in the source tree beside the other test support.
std::string RarStandInSource() {
  // Cutting __FILE__ at its last "/app/" and appending "/support/rar_standin.sh" turns
  // ".../tests/app/command_line_e2e_test.cpp" into ".../tests/support/rar_standin.sh", wherever
  // the source tree lies.
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("/app/")) + "/support/rar_standin.sh";
}

class CommandLineE2E : public testing::CommandLineTest {
 protected:
  // Runs a helper program (an archiver unpacking) to its end.
  int RunTool(const std::string& program,
              const std::vector<std::string>& args) {
    ChildProcess tool(program, args, {}, m_tree.Path("out/tool"));
    // A tool that does not exit within kChildTimeout gives -1, so a caller asserting 0 fails
    // instead of waiting on.
    return tool.WaitForExit(kChildTimeout).value_or(-1);
  }

  // A tree with a few files, a subfolder and an empty folder.
  std::string AddSmallProject(ProjectSetup setup) {
    const std::string folder = AddProject(setup);
    const std::string& t = setup.title;
    // b.obj and the Debug folder give the exclude filters something to drop, and src holds a
    // non-.txt file for the include modes to leave out.
    m_tree.Make(t + "/a.txt=alpha\n" + t + "/b.obj=object\n" + t +
                "/src/c.txt=gamma\n" + t + "/src/d.cpp=delta\n" + t +
                "/Debug/e.txt=debug\n");
    return folder;
  }
};

// ---- Finding the project -------------------------------------------------

TEST_F(CommandLineE2E, NumberReferenceBacksUpThatProjectOrFailsWith19) {
  const Names titles{"Alpha", "Beta", "Gamma"};
  for (const std::string& title : titles) {
    AddProject({.title = title});
    m_tree.Write(title + "/f.txt", title);
  }
  // One case per run of the program; `backedUp` names the project whose newest version must
  // appear.
  const struct {
    const char* reference;
    int status;
    const char* backedUp;  // empty: none
  } cases[] = {
      {"#3", 0, "Gamma"}, {"#003", 0, "Gamma"}, {"#2", 0, "Beta"},
      {"#4", 19, ""},     {"#", 19, ""},        {"#0", 19, ""},
      {"#-1", 19, ""},
  };
  // Expected version count per title: each successful run adds one, and that count is also the
  // number the newest version must carry, so "#3" then "#003" make Gamma's versions 1 and 2.
  std::map<std::string, std::size_t> versions;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const RunResult run = Run({c.reference});
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    if (c.status == 0) {
      ++versions[c.backedUp];
      EXPECT_TRUE(Contains(run.stderrText,
                           std::string("ostrel: Backing up: ") + c.backedUp))
          << run.stderrText;
      EXPECT_FALSE(Contains(run.stderrText, "Error #")) << run.stderrText;
      const Names made = VersionEntries(c.backedUp);
      ASSERT_FALSE(made.empty());
      const std::string newest = made.back();
      EXPECT_TRUE(IsVersionName(newest, c.backedUp,
                                static_cast<int>(versions[c.backedUp])))
          << newest;
      EXPECT_EQ(m_tree.Describe(Backup(c.backedUp) + "/" + newest),
                "f.txt=" + std::string(c.backedUp) + "\n");
    } else {
      EXPECT_TRUE(Contains(run.stderrText,
                           "ostrel: Backup... (error)\n"
                           "  Error #19 Project number not found!\n"))
          << run.stderrText;
    }
    // Checked after every case for every title; operator[] gives 0 to a title never backed up, so
    // a failing reference ("#4", "#", "#0", "#-1") or a wrong project would show as an extra
    // version.
    for (const std::string& title : titles) {
      EXPECT_EQ(VersionEntries(title).size(), versions[title]) << title;
    }
  }
}

TEST_F(CommandLineE2E, PathReferenceFindsTheSameProjectInEveryForm) {
  AddProject({.title = "Alpha"});
  const std::string beta = AddProject({.title = "Beta"});
  const std::string blank = AddProject({.title = "My Site"});
  m_tree.Write("Beta/f.txt", "beta");
  m_tree.Write("My Site/f.txt", "mine");
  // `beta` ends in "Beta"; dropping its last 4 characters and adding "BETA" names the folder in
  // other case, which must not match the registered path and fails with 22.
  const std::string upper =
      beta.substr(0, beta.size() - 4) + "BETA";  // the folder in other case
  // In the unquoted case, `blank` minus its last 5 characters (" Site") is one argument and "Site"
  // another; the program must join them with a blank to reach "My Site". A file inside a project
  // folder is no project path and also gives 22.
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* backedUp;
  } cases[] = {
      {{beta}, 0, "Beta"},
      {{beta + "/"}, 0, "Beta"},
      {{"\"" + beta + "\""}, 0, "Beta"},
      {{"\"" + beta + "/\""}, 0, "Beta"},
      // A path with a blank given unquoted: the arguments are joined.
      {{blank.substr(0, blank.size() - 5), "Site"}, 0, "My Site"},
      {{"\"" + blank + "\""}, 0, "My Site"},
      {{upper}, 22, ""},
      {{beta + "/f.txt"}, 22, ""},
  };
  std::map<std::string, std::size_t> versions;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const RunResult run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    if (c.status == 0) {
      ++versions[c.backedUp];
    } else {
      EXPECT_TRUE(Contains(run.stderrText,
                           "Error #22 Incorrect parameters.\n"
                           "  Can't find Project number or "
                           "Project path!"))
          << run.stderrText;
    }
    // Alpha is never named and must stay at 0 versions, so no path form resolves to a neighbouring
    // project.
    for (const char* title : {"Alpha", "Beta", "My Site"}) {
      EXPECT_EQ(VersionEntries(title).size(), versions[title]) << title;
    }
  }
}

// Every check fails before anything is written, with its own number.
TEST_F(CommandLineE2E, ProjectChecksFailWithTheirNumberAndWriteNothing) {
  AddProject({.title = "NoFolder"});
  // The project is registered and then its source folder removed, which makes "#1" fail with 7.
  std::filesystem::remove_all(m_tree.Path("NoFolder"));
  AddProject({.title = "Deleted", .deleted = true});
  AddProject({.title = "NoSettings"});
  // "#3" keeps its folders but loses its settings file, which gives 32.
  std::filesystem::remove(BackupPath("NoSettings") + "backupSettings.ini");
  AddProject({.title = "Fine"});
  m_tree.Write("Fine/f.txt", "x");
  // Read before the runs so the check below shows that error 10 leaves the deleted project's
  // settings byte for byte as they were.
  const std::string settingsBefore =
      m_tree.Read(Backup("Deleted") + "/backupSettings.ini");
  const struct {
    const char* reference;
    int status;
    const char* text;
  } cases[] = {
      {"#1", 7, "Error #7 Project path not found!"},
      {"#2", 10, "Fatal error The backup folder for this project was deleted"},
      {"#3", 32, "Error #32 Fatal error project's Setting files dose not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const RunResult run = Run({c.reference});
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    EXPECT_TRUE(Contains(run.stderrText, c.text)) << run.stderrText;
    // "Backing up" is printed only when a copy starts, so its absence shows each check failed
    // before any work began.
    EXPECT_FALSE(Contains(run.stderrText, "Backing up")) << run.stderrText;
  }
  for (const char* title : {"NoFolder", "Deleted", "NoSettings"}) {
    EXPECT_EQ(VersionEntries(title), Names{}) << title;
  }
  EXPECT_EQ(m_tree.Read(Backup("Deleted") + "/backupSettings.ini"),
            settingsBefore);

  // No registry at all: error 20, whatever the reference.
  std::filesystem::remove(m_tree.Path("xdg/ostrel/Ostrel.ini"));
  // With the registry file gone, a number reference and a path reference alike end with 20.
  for (const char* reference : {"#4", "/nowhere"}) {
    const RunResult run = Run({reference});
    EXPECT_EQ(run.status, 20) << run.stderrText;
    EXPECT_TRUE(
        Contains(run.stderrText, "Error #20 Backup indexs file not found!"))
        << run.stderrText;
  }
  // "#4" would have named Fine; with no registry it made no version.
  EXPECT_EQ(VersionEntries("Fine"), Names{});
}

// A FIFO or a device where a settings file or the registry belongs is no
// file: the run ends at once with the error of a missing one (instead of
// waiting in open() for a writer, or reading a device without end) and
// leaves what stands there as it is.
TEST_F(CommandLineE2E, AFifoOrDeviceInPlaceOfAFileCountsAsMissing) {
  const auto putFifo = [&](const std::string& relative) {
    std::filesystem::remove(m_tree.Path(relative));
    // A named pipe with no writer: opening it for reading would block, so a status comes back only
    // when the program refuses it first.
    ASSERT_EQ(mkfifo(m_tree.Path(relative).c_str(), 0644), 0) << relative;
  };
  const auto putZeroLink = [&](const std::string& relative) {
    std::filesystem::remove(m_tree.Path(relative));
    // The path resolves through the link to a device that never reaches end of file.
    std::filesystem::create_symlink("/dev/zero", m_tree.Path(relative));
  };
  const auto isFifo = [&](const std::string& relative) {
    // symlink_status looks at the entry itself, so a FIFO still standing there after the run shows
    // it was neither replaced nor removed.
    return std::filesystem::is_fifo(
        std::filesystem::symlink_status(m_tree.Path(relative)));
  };
  AddProject({.title = "SettingsFifo"});
  AddProject({.title = "ExclusionsFifo"});
  AddProject({.title = "SettingsZero"});
  putFifo(Backup("SettingsFifo") + "/backupSettings.ini");
  putFifo(Backup("ExclusionsFifo") + "/Exclusions.ini");
  putZeroLink(Backup("SettingsZero") + "/backupSettings.ini");
  // Projects are numbered in the order they were added: settings FIFO, exclusions FIFO, settings
  // link; each must give 32.
  for (const char* reference : {"#1", "#2", "#3"}) {
    SCOPED_TRACE(reference);
    const RunResult run = Run({reference});
    EXPECT_EQ(run.status, 32) << "no status: it did not end in time\n"
                              << run.stderrText;
    EXPECT_TRUE(Contains(run.stderrText, "Error #32")) << run.stderrText;
  }
  EXPECT_TRUE(isFifo(Backup("SettingsFifo") + "/backupSettings.ini"));
  EXPECT_TRUE(isFifo(Backup("ExclusionsFifo") + "/Exclusions.ini"));
  for (const char* title : {"SettingsFifo", "ExclusionsFifo", "SettingsZero"})
    EXPECT_EQ(VersionEntries(title), Names{}) << title;

  const std::string registry = "xdg/ostrel/Ostrel.ini";
  // The registry first as a FIFO and then as a link to /dev/zero; both must give 20 and leave the
  // entry in place.
  putFifo(registry);
  RunResult run = Run({"#1"});
  EXPECT_EQ(run.status, 20) << "no status: it did not end in time\n"
                            << run.stderrText;
  EXPECT_TRUE(isFifo(registry));
  putZeroLink(registry);
  run = Run({"#1"});
  EXPECT_EQ(run.status, 20) << run.stderrText;
  EXPECT_TRUE(
      Contains(run.stderrText, "Error #20 Backup indexs file not found!"))
      << run.stderrText;
}

// ---- Formats ---------------------------------------------------------------

TEST_F(CommandLineE2E, SevenZipBackupLeavesOnlyTheArchive) {
  // 7zz is looked up on PATH; an empty result skips the test instead of failing it where the
  // archiver is not installed.
  const std::string sevenZip = platform::FindOnPath("7zz");
  if (sevenZip.empty()) GTEST_SKIP() << "7zz is not installed";
  AddSmallProject({.title = "Site", .format = "7-Zip", .archiver = sevenZip});

  const RunResult run = Run({"#1"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Names made = VersionEntries("Site");
  ASSERT_EQ(made.size(), 1u);
  // Slot 1 of "Backup Index" holds the version's name; the only entry on disk is that name plus
  // ".7z", so no copied folder remains beside the archive.
  const std::string name = Setting("Site", "Backup Index", "1");
  EXPECT_TRUE(IsVersionName(name, "Site", 1)) << name;
  EXPECT_EQ(made.front(), name + ".7z");
  // Unpacking the archive and comparing both trees with Describe shows the archive holds the whole
  // project, subfolders included.
  ASSERT_EQ(RunTool(sevenZip, {"x", "-y", BackupPath("Site") + made.front(),
                               "-o" + m_tree.Path("unpacked")}),
            0);
  EXPECT_EQ(m_tree.Describe("unpacked"), m_tree.Describe("Site"));
}

// The stand-in runs from the source tree: an archiver below /tmp, where the
// test's own files are, is refused as one that other users could change.
TEST_F(CommandLineE2E, RarBackupLeavesOnlyTheArchive) {
  const std::string rar = RarStandInSource();
  AddSmallProject({.title = "Site", .format = "WinRAR", .archiver = rar});

  const RunResult run = Run({"#1"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::string name = Setting("Site", "Backup Index", "1");
  EXPECT_EQ(VersionEntries("Site"), Names{name + ".rar"});
  // Unpacked with "X -o+" into the destination given with its final "/", then compared with the
  // source tree.
  ASSERT_EQ(RunTool(rar, {"X", "-o+", BackupPath("Site") + name + ".rar",
                          m_tree.Path("unpacked") + "/"}),
            0);
  EXPECT_EQ(m_tree.Describe("unpacked"), m_tree.Describe("Site"));
}

// A failed archive records nothing and costs no earlier version, even the
// one the new version would have replaced.
TEST_F(CommandLineE2E, ArchiverFailureIs24AndKeepsEverythingAsItWas) {
  // A system program, as one below /tmp would be refused before it ran.
  const std::string failing = "/bin/false";
  const struct {
    const char* title;
    std::string archiver;
  } cases[] = {
      {"Fails", failing},
      {"Missing", m_tree.Path("bin/no-such-archiver")},
      {"Quoted", "\"" + m_tree.Path("bin/no such archiver") + "\""},
  };
  // Each project's earlier version is this suffix after its title; the settings written below
  // record it as the only version, in slot 1.
  const std::string old = "(00001);01-01-2020;10-00";
  for (const auto& c : cases) {
    AddSmallProject({.title = c.title,
                     .format = "7-Zip",
                     .archiver = c.archiver,
                     .limit = 1});
    // With limit 1 a successful run would replace that version: Last Bak, ActualNum, Number, the
    // index entry and its Time key make the project look as if it had run once already.
    CProfileFile settings;
    settings.SetPath(BackupPath(c.title) + "backupSettings.ini");
    settings.WriteInt("Number Of Backups", "Last Bak", 1);
    settings.WriteInt("Number Of Backups", "ActualNum", 1);
    settings.WriteInt("Backup Index", "Number", 1);
    settings.WriteString("Backup Index", "1", c.title + old);
    settings.WriteString(c.title + old, "Time", "01/01/2020  10:00:00  ");
    m_tree.Write(Backup(c.title) + "/" + c.title + old + ".7z", "earlier");
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string title = cases[i].title;
    SCOPED_TRACE(title);
    const std::string settingsBefore =
        m_tree.Read(Backup(title) + "/backupSettings.ini");
    // Projects were added in case order, so case i is "#i+1".
    const RunResult run = Run({"#" + std::to_string(i + 1)});
    EXPECT_EQ(run.status, 24) << run.stderrText;
    EXPECT_TRUE(Contains(run.stderrText,
                         "Error #24 Fatal error while compressing the files"))
        << run.stderrText;
    // The earlier archive keeps its name and its content "earlier", and the settings file stays
    // byte-identical: a failed archive neither records a version nor rotates the slot.
    EXPECT_EQ(VersionEntries(title), Names{title + old + ".7z"});
    EXPECT_EQ(m_tree.Read(Backup(title) + "/" + title + old + ".7z"),
              "earlier");
    EXPECT_EQ(m_tree.Read(Backup(title) + "/backupSettings.ini"),
              settingsBefore);
  }
}

// ---- What the person is told, and the report ------------------------------

TEST_F(CommandLineE2E, ReportModesAndViewResultWithNobodyToAnswer) {
  const struct {
    const char* title;
    int reportType;
    int viewResult;
    int reportsAfterTwoRuns;  // -1: no report file
    bool toldFinished;
    bool askedToView;
  } cases[] = {
      {"None", 0, 1, -1, true, false},      {"Last", 1, 1, 1, true, true},
      {"Incremental", 2, 1, 2, true, true}, {"Silent", 1, 0, 1, false, false},
      {"Quiet", 0, 0, -1, false, false},
  };
  for (const auto& c : cases) {
    AddProject({.title = c.title,
                .reportType = c.reportType,
                .viewResult = c.viewResult});
    m_tree.Make(std::string(c.title) + "/a.txt=alpha\n" + c.title +
                "/src/b.txt=beta\n");
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.title);
    const std::string reference = "#" + std::to_string(i + 1);
    RunResult run;
    // Two runs, so a report type that appends (2) shows two blocks where one that rewrites (1)
    // shows one; only the second run's stderr is kept for the checks.
    for (int n = 0; n < 2; ++n) {
      run = Run({reference});
      ASSERT_EQ(run.status, 0) << run.stderrText;
    }
    const std::string finished = "ostrel: Backup...\n  Backup is finshed for " +
                                 std::string(c.title) + ".\n";
    const std::string question = finished +
                                 "  Do you want to view backup report?\n"
                                 "  Answered No: nobody can answer here";
    // The question is matched together with the finished message, so it must follow it directly;
    // with nobody to answer it counts as No and nothing is opened, so "to open" never appears.
    EXPECT_EQ(Contains(run.stderrText, finished), c.toldFinished)
        << run.stderrText;
    EXPECT_EQ(Contains(run.stderrText, question), c.askedToView)
        << run.stderrText;
    EXPECT_FALSE(Contains(run.stderrText, "to open")) << run.stderrText;

    const std::string reportPath = BackupPath(c.title) + "BakReport.log";
    if (c.reportsAfterTwoRuns < 0) {
      EXPECT_FALSE(std::filesystem::exists(reportPath));
      continue;
    }
    const std::string report = ReadFile(reportPath);
    // Each run writes one "[ Included ]" and one "Operation Time : " line, so both counts equal
    // the number of runs the report keeps.
    EXPECT_EQ(CountOf(report, "[ Included ]"),
              static_cast<std::size_t>(c.reportsAfterTwoRuns))
        << report;
    EXPECT_EQ(CountOf(report, "Operation Time : "),
              static_cast<std::size_t>(c.reportsAfterTwoRuns));
    const std::string project = m_tree.Path(c.title);
    // Included files are listed by absolute path, each on a line of its own between "\r\n" ends.
    EXPECT_TRUE(Contains(report, "\r\n" + project + "/a.txt\r\n")) << report;
    EXPECT_TRUE(Contains(report, "\r\n" + project + "/src/b.txt\r\n"))
        << report;
  }
}

TEST_F(CommandLineE2E, FilterModesChooseWhatTheVersionHolds) {
  // Type 0 drops what a filter line matches: b.obj by extension, the Debug folder by name. Type 1
  // keeps only .txt files plus the folders leading to them, so d.cpp goes and Debug stays; onRoot
  // 1 limits that to the root, leaving only a.txt. Describe lists a folder as "name/" before its
  // contents.
  const struct {
    const char* title;
    const char* filter;
    int filterType;
    int onRoot;
    const char* holds;
  } cases[] = {
      {"Exclude", ".obj\nDebug\n", 0, 0,
       "a.txt=alpha\nsrc/\nsrc/c.txt=gamma\nsrc/d.cpp=delta\n"},
      {"IncludeAll", ".txt\n", 1, 0,
       "Debug/\nDebug/e.txt=debug\na.txt=alpha\nsrc/\nsrc/c.txt=gamma\n"},
      {"IncludeRoot", ".txt\n", 1, 1, "a.txt=alpha\n"},
  };
  for (const auto& c : cases) {
    AddSmallProject({.title = c.title,
                     .filter = c.filter,
                     .onRoot = c.onRoot,
                     .filterType = c.filterType});
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.title);
    const RunResult run = Run({"#" + std::to_string(i + 1)});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Names made = VersionEntries(c.title);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(m_tree.Describe(Backup(c.title) + "/" + made.front()), c.holds);
  }
}

// ---- Versions --------------------------------------------------------------

// The replaced version leaves with a process of the run's own, which the
// run does not wait for: it is gone soon after the run ends.
TEST_F(CommandLineE2E, FiveRunsWithALimitOfThreeRotateTheSlots) {
  AddProject({.title = "Site", .limit = 3});
  m_tree.Write("Site/f.txt", "x");
  for (int run = 1; run <= 5; ++run) {
    const RunResult result = Run({"#1"});
    ASSERT_EQ(result.status, 0) << "run " << run << "\n" << result.stderrText;
    // Checked after every run, as the replaced version is removed by a process the run does not
    // wait for.
    ASSERT_TRUE(ReplacedVersionsGone("Site")) << "run " << run;
  }
  // Versions 1 to 3 fill slots 1 to 3; run 4 replaces slot 1 and run 5 slot 2, so slot 3 keeps
  // version 3 and Last Bak names slot 2. ActualNum counts all five runs, and both Number keys stay
  // at the limit.
  const std::string slot1 = Setting("Site", "Backup Index", "1");
  const std::string slot2 = Setting("Site", "Backup Index", "2");
  const std::string slot3 = Setting("Site", "Backup Index", "3");
  EXPECT_TRUE(IsVersionName(slot1, "Site", 4)) << slot1;
  EXPECT_TRUE(IsVersionName(slot2, "Site", 5)) << slot2;
  EXPECT_TRUE(IsVersionName(slot3, "Site", 3)) << slot3;
  // The expected order 3, 4, 5 follows the version numbers in the names, and shows exactly three
  // versions remain on disk.
  EXPECT_EQ(VersionEntries("Site"), (Names{slot3, slot1, slot2}));
  EXPECT_EQ(Setting("Site", "Backup Index", "Number"), "3");
  EXPECT_EQ(Setting("Site", "Number Of Backups", "Last Bak"), "2");
  EXPECT_EQ(Setting("Site", "Number Of Backups", "ActualNum"), "5");
  EXPECT_EQ(Setting("Site", "Number Of Backups", "Number"), "3");
  for (const std::string& name : {slot1, slot2, slot3}) {
    EXPECT_FALSE(Setting("Site", name, "Time").empty()) << name;
    EXPECT_EQ(m_tree.Describe(Backup("Site") + "/" + name), "f.txt=x\n");
  }
}

// A file that cannot be copied (another holds it) leaves a version that is
// not the whole project: it is kept and recorded, and the run says so with
// 23.
TEST_F(CommandLineE2E, FileThatCannotBeCopiedGives23AndKeepsTheVersion) {
  AddProject({.title = "Site"});
  m_tree.Write("Site/a.txt", "alpha");
  const testing::CLeasedFile held(m_tree.Path("Site/held"), "h");
  // The hold must be in place, or the copy would succeed and 23 would never come.
  ASSERT_TRUE(held.Held());
  const RunResult run = Run({"#1"});
  EXPECT_EQ(run.status, 23) << run.stderrText;
  EXPECT_TRUE(Contains(run.stderrText,
                       "Error #23 Fatal error while copying the files."))
      << run.stderrText;
  const std::string name = Setting("Site", "Backup Index", "1");
  EXPECT_TRUE(IsVersionName(name, "Site", 1)) << name;
  EXPECT_EQ(VersionEntries("Site"), Names{name});
  // What could be copied is in the kept version.
  EXPECT_EQ(m_tree.Read(Backup("Site") + "/" + name + "/a.txt"), "alpha");
}

// ---- Ctrl-C ----------------------------------------------------------------

// Makes `files` files of 4 KB in folders of 100 below `folder`.
void MakeLargeTree(const std::string& folder, int files) {
  const std::string content(4096, 'x');
  for (int i = 0; i < files; ++i) {
    // Example: 250 files give d0 and d1 with 100 files each and d2 with 50; a folder is made as
    // its first file (i % 100 == 0) comes.
    const std::string sub = folder + "/d" + std::to_string(i / 100);
    if (i % 100 == 0) std::filesystem::create_directories(sub);
    std::ofstream(sub + "/f" + std::to_string(i) + ".txt") << content;
  }
}

bool WaitForStderr(const ChildProcess& child, const std::string& text) {
  // Polls the child's stderr every 2 ms until the text appears or kChildTimeout passes; false
  // means it never came.
  const auto end = std::chrono::steady_clock::now() + kChildTimeout;
  while (std::chrono::steady_clock::now() < end) {
    if (Contains(child.Stderr(), text)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The interrupt is sent once the backup shows its progress. Should the
// copy have finished before it lands (a very fast machine), the tree is
// made larger and the run tried again: the test waits for a stop, never
// for a time.
TEST_F(CommandLineE2E, InterruptStopsTheBackupWith37AndLeavesNoVersion) {
  AddProject({.title = "Site", .limit = 2});
  int files = 0;
  std::optional<int> status;
  std::string told;
  for (int attempt = 0; attempt < 5 && status != 37; ++attempt) {
    // 2000 files first, then each attempt adds as many as the tree already has, so the totals run
    // 2000, 4000, 8000, 16000, 32000 over at most five tries; the loop ends at the first 37.
    const int more = files == 0 ? 2000 : files;
    MakeLargeTree(m_tree.Path("Site/batch" + std::to_string(attempt)), more);
    files += more;
    // Taken anew each attempt, since a run that ended with 0 earlier added a version and changed
    // the settings.
    const Names before = VersionEntries("Site");
    const std::string settingsBefore =
        m_tree.Read(Backup("Site") + "/backupSettings.ini");

    pid_t pid = -1;
    auto ostrel = Start({"#1"}, pid);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForStderr(*ostrel, "ostrel: Backing up: Site\n"))
        << ostrel->Stderr();
    // SIGINT is sent only after "Backing up: Site" has appeared, so the copy has begun.
    ASSERT_EQ(kill(pid, SIGINT), 0);
    status = ostrel->WaitForExit(kChildTimeout);
    told = ostrel->Stderr();
    // 0 means the copy ended before the signal landed and the next attempt grows the tree; any
    // status other than 0 or 37 fails.
    ASSERT_TRUE(status == 0 || status == 37) << status.value_or(-1) << told;
    if (status == 37) {
      // An interrupted run leaves the version list and the settings file exactly as they stood
      // before it.
      EXPECT_EQ(VersionEntries("Site"), before);
      EXPECT_EQ(m_tree.Read(Backup("Site") + "/backupSettings.ini"),
                settingsBefore);
    }
  }
  ASSERT_EQ(status, 37) << "the copy of " << files
                        << " files always ended first";
  // The interrupt may land before the first file is counted, and then
  // the line ends without a count.
  EXPECT_TRUE(Contains(told, "ostrel: Backing up: stopped")) << told;
  EXPECT_TRUE(Contains(told,
                       "ostrel: Operation stopped (warning)\n"
                       "  Error #37 Operation is stopped by user!\n"))
      << told;
}

// kill -9 in the middle of a copy that would replace the only version: the
// version and the index stay as they were, and the next run, in the same
// minute, succeeds at once and leaves nothing hidden behind.
TEST_F(CommandLineE2E, KillMidBackupCostsNoVersionAndBlocksNoRun) {
  // Limit 1: the second run would replace the only version there is.
  AddProject({.title = "Site", .limit = 1});
  m_tree.Write("Site/main.cpp", "int main() {}");
  ASSERT_EQ(Run({"#1"}).status, 0);
  const Names before = VersionEntries("Site");
  ASSERT_EQ(before.size(), 1u);
  const std::string settingsBefore =
      m_tree.Read(Backup("Site") + "/backupSettings.ini");
  // 4000 files keep the copy going long enough for the kill to land inside it.
  MakeLargeTree(m_tree.Path("Site/batch"), 4000);

  pid_t pid = -1;
  auto ostrel = Start({"#1"}, pid);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitForStderr(*ostrel, "ostrel: Backing up: Site\n"))
      << ostrel->Stderr();
  // SIGKILL ends the process with no chance to tidy up; its exit status is not checked.
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  (void)ostrel->WaitForExit(kChildTimeout);

  const std::string settingsAfterKill =
      m_tree.Read(Backup("Site") + "/backupSettings.ini");
  // A changed settings file means the kill came after the commit, when the old version may already
  // be replaced; only the unchanged case checks the old version's file.
  if (settingsAfterKill == settingsBefore) {
    // Killed before its commit: the old version is whole where it was.
    EXPECT_EQ(m_tree.Read(Backup("Site") + "/" + before[0] + "/main.cpp"),
              "int main() {}");
  }
  // The next run must end with 0 despite whatever the killed run left, and leave exactly one
  // version holding the project.
  const RunResult next = Run({"#1"});
  EXPECT_EQ(next.status, 0) << next.stderrText;
  EXPECT_TRUE(ReplacedVersionsGone("Site"));
  const Names after = VersionEntries("Site");
  ASSERT_EQ(after.size(), 1u);
  // The single entry must not be a name starting with '.'.
  EXPECT_NE(after[0][0], '.');
  EXPECT_EQ(m_tree.Read(Backup("Site") + "/" + after[0] + "/main.cpp"),
            "int main() {}");
}

}  // namespace
}  // namespace ostrel
