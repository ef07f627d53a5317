// Packing a staging folder: Stop ends the archiver at once and leaves no
// partial archive, the bar follows the archiver's own percentage, and every
// failure is error 24 with nothing left behind but the staging folder.
#include "engine/versions/make_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/excp.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "tests/engine/archive/standin_archiver.h"
#include "tests/support/scripted_ui.h"

namespace ostrel::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

class PackStagingFolderTest : public TrustedTreeTest {
 protected:
  PackStagingFolderTest() {
    m_tree.Make("bak/.stage/a.txt=a\nbak/.stage/.h=h");
  }

  std::string Staging() const { return m_tree.Path("bak/.stage"); }
  std::string Archive(const std::string& format = "7-Zip") const {
    return m_tree.Path(format == "7-Zip" ? "bak/.V.7z" : "bak/.V.rar");
  }
  // A stand-in that takes its last argument as the archive, as both
  // archivers' pack commands end with it.
  std::string StandIn(const std::string& body) {
    return Script("archiver", "for archive; do :; done\n" + body);
  }

  // Into `archive`, or the hidden archive of bak/ when it is empty.
  PackResult Pack(const std::string& archiver,
                  const std::string& format = "7-Zip",
                  const std::string& archive = "") {
    return PackStagingFolder(Staging(),
                             archive.empty() ? Archive(format) : archive,
                             archiver, format, m_progress, m_setup);
  }
  // The error number Pack throws; 0 when it returns.
  int PackError(const std::string& archiver,
                const std::string& format = "7-Zip",
                const std::string& archive = "") {
    try {
      Pack(archiver, format, archive);
    } catch (const CExcp& e) {
      m_detail = e.m_strDetail;
      return ErrorNumber(e.m_nError);
    }
    return 0;
  }

  static constexpr char kStaging[] = ".stage/\n.stage/.h=h\n.stage/a.txt=a\n";

  ScriptedProgress m_progress;
  ProgressSetup m_setup{.event = "Backing up",
                        .detail = "Site",
                        .stopButton = "Stop Hot",
                        .onStop = {}};
  std::string m_detail;
};

// Stop 300 ms into a long archive: the archiver's whole group ends (even
// one that ignores SIGTERM, after its grace), the half-written archive
// goes, and the staging folder is the caller's to keep or drop.
TEST_F(PackStagingFolderTest, StopEndsTheArchiverAndDropsThePartialArchive) {
  const struct {
    const char* label;
    const char* format;
    const char* wait;
  } cases[] = {
      {"7-Zip", "7-Zip", "sleep 30"},
      {"WinRAR", "WinRAR", "sleep 30"},
      {"deaf to SIGTERM", "7-Zip", "trap '' TERM\nsleep 30"},
      {"writing without pause", "7-Zip", "exec yes ' 1%'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string pidFile = m_tree.Path("archiver.pid");
    const std::string archiver = StandIn(
        "echo $$ > '" + pidFile + "'\nprintf part > \"$archive\"\n" + c.wait);
    std::atomic<bool> onStopRan = false;
    m_setup.onStop = [&onStopRan] { onStopRan = true; };
    std::thread presser([this] {
      std::this_thread::sleep_for(milliseconds(300));
      m_progress.PressStop();
    });

    const Clock::time_point start = Clock::now();
    const PackResult result = Pack(archiver, c.format);
    const auto took = Clock::now() - start;
    presser.join();

    EXPECT_EQ(result, PackResult::Stopped);
    EXPECT_LT(took, seconds(10)) << "the archive ran to its end";
    EXPECT_TRUE(onStopRan);
    EXPECT_EQ(m_tree.Describe("bak"), kStaging);
    const pid_t pid = WaitForPidFile(pidFile, seconds(1));
    ASSERT_GT(pid, 0);
    // A killed process takes a moment to vanish.
    const Clock::time_point deadline = Clock::now() + seconds(2);
    while (GroupAlive(pid) && Clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(20));
    EXPECT_FALSE(GroupAlive(pid)) << "part of the archiver still runs";
    m_tree.Write("archiver.pid", "");
  }
}

// The pack shows its own progress, keeping what the caller's run showed.
TEST_F(PackStagingFolderTest, ShowsCompressingWithTheCallersStop) {
  const std::string archiver = StandIn("printf whole > \"$archive\"");
  ASSERT_EQ(Pack(archiver), PackResult::Made);
  const std::vector<ProgressSetup> setups = m_progress.Setups();
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].event, "Compressing");
  EXPECT_EQ(setups[0].detail, "Site");
  EXPECT_EQ(setups[0].stopButton, "Stop Hot");
  EXPECT_TRUE(setups[0].stopAllowed);
  EXPECT_FALSE(setups[0].marquee);
  EXPECT_EQ(setups[0].range, 100);
  EXPECT_EQ(m_tree.Read("bak/.V.7z"), "whole");
}

// The bar moves while the archiver works, not only once it ends: the
// stand-in prints 42% (and a file name that looks like a percentage) and
// waits until the test has seen the bar at 42.
TEST_F(PackStagingFolderTest, BarFollowsTheArchiversPercentage) {
  const std::string go = m_tree.Path("go");
  const std::string archiver = StandIn(
      "printf '  0%%\\b\\b\\b\\b 42%% 3 + 50%%\\b\\b\\b\\b'\n"
      "while [ ! -e '" +
      go +
      "' ]; do sleep 0.05; done\n"
      "printf '\\r 97%%\\r100%% 7\\nEverything is Ok\\n'\n"
      "printf whole > \"$archive\"");
  std::atomic<int> seenWhileRunning = -1;
  std::thread watcher([&] {
    const Clock::time_point deadline = Clock::now() + seconds(10);
    while (m_progress.Steps() < 42 && Clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(10));
    seenWhileRunning = m_progress.Steps();
    m_tree.Write("go", "");
  });
  const PackResult result = Pack(archiver);
  watcher.join();
  EXPECT_EQ(result, PackResult::Made);
  EXPECT_EQ(seenWhileRunning, 42);
  EXPECT_EQ(m_progress.Steps(), 100);
}

// A small pack ends before the archiver prints a figure: the bar is full
// all the same, so the terminal never reads "ended at step 0 of 100".
TEST_F(PackStagingFolderTest, BarIsFullWhenTheArchiverSaidNoFigure) {
  EXPECT_EQ(Pack(StandIn("printf whole > \"$archive\"")), PackResult::Made);
  EXPECT_EQ(m_progress.Steps(), 100);
}

// A failing archiver: error 24, no archive whole or partial. 7-Zip's
// status 1 (a file skipped) fails too: the version would lack that file.
TEST_F(PackStagingFolderTest, FailedArchiverLeavesNoArchive) {
  const struct {
    const char* label;
    const char* body;
  } cases[] = {
      {"fatal status after a partial archive",
       "printf part > \"$archive\"; exit 2"},
      {"warning status", "printf whole > \"$archive\"; exit 1"},
      {"success without an archive", "exit 0"},
      {"a folder instead of the archive", "mkdir \"$archive\""},
      {"killed", "printf part > \"$archive\"; kill -9 $$"},
  };
  for (const char* format : {"7-Zip", "WinRAR"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format) + ": " + c.label);
      EXPECT_EQ(PackError(StandIn(c.body), format), 24);
      EXPECT_EQ(m_tree.Describe("bak"), kStaging);
    }
  }
}

// An archiver that never runs: error 24 and no archive.
TEST_F(PackStagingFolderTest, ArchiverThatCannotStartLeavesNoArchive) {
  const std::string fine = StandIn("printf x > \"$archive\"");
  const struct {
    const char* label;
    std::string archiver;
    const char* format;
  } cases[] = {
      {"missing 7-Zip", m_tree.Path("no-such-archiver"), "7-Zip"},
      {"missing RAR in a missing folder, quoted", "\"/nonexistent/rar\"",
       "WinRAR"},
      {"no path", "", "7-Zip"},
      {"a folder as program", m_tree.Path("bak"), "7-Zip"},
      {"format without archiver", fine, "Folders"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(PackError(c.archiver, c.format), 24);
    EXPECT_EQ(m_tree.Describe("bak"), kStaging);
  }
}

// Our own stale hidden archive is replaced; whatever else stands at the
// archive's path is not ours and stays as it is.
TEST_F(PackStagingFolderTest, WhatStandsAtTheArchivePath) {
  const std::string archiver = StandIn("printf new >> \"$archive\"");
  const struct {
    const char* label;
    const char* existing;  // below bak/, as Make takes it
    int error;
    const char* after;  // bak/.V.7z afterwards, as Describe shows it
  } cases[] = {
      {"a stale file", ".V.7z=stale", 0, ".V.7z=new\n"},
      {"a folder", ".V.7z/", 24, ".V.7z/\n"},
      {"a link to a file", ".V.7z -> .stage/a.txt", 24,
       ".V.7z -> .stage/a.txt\n"},
      {"a dangling link", ".V.7z -> gone", 24, ".V.7z -> gone\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    m_tree.Make(std::string("bak/") + c.existing);
    EXPECT_EQ(PackError(archiver), c.error);
    EXPECT_EQ(m_tree.Describe("bak"), c.after + std::string(kStaging));
    ASSERT_EQ(std::system(("rm -rf '" + Archive() + "'").c_str()), 0);
  }
  EXPECT_EQ(m_tree.Read("bak/.stage/a.txt"), "a");
}

// The archiver works in the staging folder itself: a link put in its place
// is refused, never followed to where it leads.
TEST_F(PackStagingFolderTest, LinkInPlaceOfTheStagingFolderIsRefused) {
  const std::string ran = m_tree.Path("ran");
  const std::string archiver =
      StandIn("touch '" + ran + "'\nprintf x > \"$archive\"");
  m_tree.Make("elsewhere/secret=s");
  ASSERT_EQ(std::system(("rm -rf '" + Staging() + "'").c_str()), 0);
  m_tree.Make("bak/.stage -> ../elsewhere");
  EXPECT_EQ(PackError(archiver), 24);
  EXPECT_EQ(m_tree.Describe("bak"), ".stage -> ../elsewhere\n");
  EXPECT_FALSE(platform::PathExists(ran)) << "the archiver ran";
}

// The real 7zz: everything in the staging folder, hidden entries and links
// as links, comes back out of the archive; the staging folder stays.
TEST_F(PackStagingFolderTest, SevenZipPacksTheWholeStagingFolder) {
  const std::string sevenZip = platform::FindOnPath("7zz");
  if (sevenZip.empty()) GTEST_SKIP() << "7zz is not installed here";
  m_tree.Make("bak/.stage/sub/s=s\nbak/.stage/ln -> a.txt\nbak/.stage/empty/");
  const std::string before = m_tree.Describe("bak/.stage");

  ASSERT_EQ(Pack('"' + sevenZip + '"'), PackResult::Made);
  EXPECT_EQ(m_tree.Describe("bak/.stage"), before);
  const platform::ProcessResult unpacked = platform::RunProcess(
      {sevenZip, "x", Archive(), "-o" + m_tree.Path("out")}, {},
      platform::ChildOutput::Discard);
  ASSERT_EQ(unpacked.exitCode, 0);
  EXPECT_EQ(m_tree.Describe("out"), before);
}

// The real 7zz failing to write: the backup folder's place is taken by a
// file. Nothing is left but what was there.
TEST_F(PackStagingFolderTest, SevenZipThatCannotWriteFails) {
  const std::string sevenZip = platform::FindOnPath("7zz");
  if (sevenZip.empty()) GTEST_SKIP() << "7zz is not installed here";
  m_tree.Make("notdir=file");
  EXPECT_EQ(PackError(sevenZip, "7-Zip", m_tree.Path("notdir/.V.7z")), 24);
  EXPECT_EQ(m_tree.Describe(),
            "bak/\nbak/.stage/\nbak/.stage/.h=h\n"
            "bak/.stage/a.txt=a\nnotdir=file\n");
}

}  // namespace
}  // namespace ostrel::testing
