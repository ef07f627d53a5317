// The plain copy that restores a version (everything, over what is there),
// and the copy that moves a backup folder (whole into a new entry, or not at
// all).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/entry_times.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScriptedProgress;
using testing::TempTree;

TEST(CopyFolder, ReplacesWhatIsThereAndLeavesTheRest) {
  TempTree tree(R"(
    version/same.txt=new
    version/ro.txt=new
    version/was-link=new
    version/ln -> same.txt
    version/sub/x=1
    project/same.txt=old and longer
    project/ro.txt=old
    project/was-link -> ../victim
    project/ln=old file
    project/sub/keep=kept
    project/other=kept
    victim=untouched
  )");
  ASSERT_EQ(chmod(tree.Path("project/ro.txt").c_str(), 0444), 0);
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(CopyFolder(tree.Path("version"), tree.Path("project"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(tree.Describe(),
            "project/\nproject/ln -> same.txt\nproject/other=kept\n"
            "project/ro.txt=new\nproject/same.txt=new\nproject/sub/\n"
            "project/sub/keep=kept\nproject/sub/x=1\nproject/was-link=new\n"
            "version/\nversion/ln -> same.txt\nversion/ro.txt=new\n"
            "version/same.txt=new\nversion/sub/\nversion/sub/x=1\n"
            "version/was-link=new\nvictim=untouched\n");
}

// As cp -a does: every folder the copy fills, the destination itself
// included, ends with its source's times, whether the copy made it or found
// it. Only a folder it made takes the source's mode.
TEST(CopyFolder, FoldersTakeTheirSourcesTimesAndMadeOnesTheirMode) {
  TempTree tree(R"(
    version/found/deep/x=1
    version/made/y=2
    project/found/old=kept
  )");
  ASSERT_EQ(chmod(tree.Path("version/found").c_str(), 0755), 0);
  ASSERT_EQ(chmod(tree.Path("version/made").c_str(), 0705), 0);
  ASSERT_EQ(chmod(tree.Path("project/found").c_str(), 0750), 0);
  const std::vector<std::string> folders = {"found/deep", "found", "made", ""};
  const std::vector<testing::EntryTimes> stamped =
      testing::StampFolders(tree.Path("version"), folders);
  ScriptedProgress progress;
  EXPECT_EQ(CopyFolder(tree.Path("version"), tree.Path("project"), progress),
            kCopyDone);
  testing::ExpectFolderTimes(tree.Path("project"), folders, stamped);
  struct stat found {};
  struct stat made {};
  ASSERT_EQ(stat(tree.Path("project/found").c_str(), &found), 0);
  ASSERT_EQ(stat(tree.Path("project/made").c_str(), &made), 0);
  EXPECT_EQ(found.st_mode & 07777, 0750u);
  EXPECT_EQ(made.st_mode & 07777, 0705u);
}

// A folder whose place holds a file and one whose place holds a link: two
// failures, and the rest is copied (a fifo among it, made again).
TEST(CopyFolder, CountsWhatCannotBeCopiedAndGoesOn) {
  TempTree tree(R"(
    version/ok=1
    version/blocked/inner=2
    version/through-link/inner=3
    version/fine/deep=4
    project/blocked=old
    project/through-link -> ../victim
    victim/
  )");
  ASSERT_EQ(mkfifo(tree.Path("version/fifo").c_str(), 0600), 0);
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(CopyFolder(tree.Path("version/"), tree.Path("project/"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(tree.Describe("project"),
            "blocked=old\nfifo (special)\nfine/\nfine/deep=4\nok=1\n"
            "through-link -> ../victim\n");
  EXPECT_EQ(tree.Describe("victim"), "");
}

TEST(CopyFolder, SourceThatIsNoFolderCopiesNothing) {
  TempTree tree("file=1\nproject/");
  ScriptedProgress progress;
  for (const char* source : {"file", "missing"}) {
    int failures = -1;
    EXPECT_EQ(CopyFolder(tree.Path(source), tree.Path("project"), progress,
                         &failures),
              kCopyNotDone)
        << source;
    EXPECT_EQ(failures, 0) << source;
  }
  EXPECT_EQ(tree.Describe("project"), "");
}

TEST(CopyFolder, StopLeavesThePartialCopyOrDeletesItAsAsked) {
  for (const bool deleteOnStop : {false, true}) {
    SCOPED_TRACE(deleteOnStop);
    TempTree tree("version/a=1\nversion/b=2\nversion/c=3\nproject/old=1");
    ScriptedProgress progress;
    ProgressSetup setup;
    setup.stopAllowed = true;
    progress.ShowProgress(setup);
    progress.StopAfterFiles(2);
    EXPECT_EQ(CopyFolderOrClean(tree.Path("version"), tree.Path("project"),
                                progress, deleteOnStop),
              kCopyStopped);
    EXPECT_EQ(platform::PathExists(tree.Path("project/old")), !deleteOnStop);
    EXPECT_EQ(platform::PathExists(tree.Path("project")), !deleteOnStop);
    EXPECT_EQ(progress.FileLines().size(), 3u);  // two names, then ""
  }
}

// --- CopyFolderInto ---------------------------------------------------------

constexpr const char* kSite = R"(
  from/Site/a.txt=hello\r\nworld
  from/Site/empty/
  from/Site/sub/b.ini=[x]\nk=v\n
  from/Site/sub/deep/c=
  from/Site/sub/to-a -> ../a.txt
  from/Site/to-sub -> sub
  from/Site/absolute -> /
  from/Site/dangling -> nowhere
)";

TEST(CopyFolderInto, KeepsFilesContentsAndLinksUnderTheSourceName) {
  TempTree tree(kSite);
  const std::string original = tree.Describe("from/Site");
  // Trailing "/" on either side, and destination folders still to be made.
  EXPECT_TRUE(
      CopyFolderInto(tree.Path("from/Site/"), tree.Path("to/new/level/")));
  EXPECT_EQ(tree.Describe("to/new/level/Site"), original);
  EXPECT_EQ(tree.Describe("from/Site"), original);
}

TEST(CopyFolderInto, SourceThroughALinkedParentIsCopied) {
  TempTree tree(kSite);
  tree.Make("via -> from");
  const std::string original = tree.Describe("from/Site");
  EXPECT_TRUE(CopyFolderInto(tree.Path("via/Site"), tree.Path("to")));
  EXPECT_EQ(tree.Describe("to/Site"), original);
}

TEST(CopyFolderInto, RefusesAnExistingDestinationEntry) {
  // Whatever already has the name stays as it was; nothing is merged in.
  const char* existing[] = {"to/Site/old=1", "to/Site=a file",
                            "to/Site -> nowhere", "to/Site -> ../elsewhere",
                            "to/Site/"};
  for (const char* entry : existing) {
    TempTree tree(kSite);
    tree.Make("elsewhere/\n" + std::string(entry));
    const std::string before = tree.Describe();
    EXPECT_FALSE(CopyFolderInto(tree.Path("from/Site"), tree.Path("to")))
        << entry;
    EXPECT_EQ(tree.Describe(), before) << entry;
  }
}

TEST(CopyFolderInto, RefusesADestinationInsideTheSource) {
  const char* destinations[] = {
      "from/Site",     "from/Site/",          "from/Site/sub",
      "from/Site/new", "from/Site/sub/new/x", "from/Site/to-sub",
      "into-site",     "into-site/new",       "from/Site/sub/..",
  };
  for (const char* destination : destinations) {
    TempTree tree(kSite);
    tree.Make("into-site -> from/Site/sub");
    const std::string before = tree.Describe();
    EXPECT_FALSE(CopyFolderInto(tree.Path("from/Site"), tree.Path(destination)))
        << destination;
    EXPECT_EQ(tree.Describe(), before) << destination;
  }
}

TEST(CopyFolderInto, RefusesASourceThatIsNoFolderOfItsOwn) {
  const char* sources[] = {"site-link", "site-link/",   "from/Site/a.txt",
                           "missing",   "from/Site/..", "from/Site/."};
  for (const char* source : sources) {
    TempTree tree(kSite);
    tree.Make("site-link -> from/Site");
    const std::string before = tree.Describe();
    EXPECT_FALSE(CopyFolderInto(tree.Path(source), tree.Path("to"))) << source;
    EXPECT_EQ(tree.Describe(), before) << source;
  }
}

TEST(CopyFolderInto, AFailedCopyLeavesNothingBehind) {
  // A file that cannot be read, or (for root, who reads every file) is too
  // large for the destination, has no copy. Whatever was copied before it
  // is removed again, and so are the destination folders made for the
  // copy; folders that were there before stay.
  TempTree tree(kSite);
  tree.Make("from/Site/sub/deep/more=1\nto/");
  testing::SmallFileSystem destination(tree.Path("to"));
  if (geteuid() == 0 && !destination.Mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here";
  tree.Make("to/keep=1");
  tree.Write("from/Site/sub/deep/large", std::string(3 << 20, 'L'));
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(tree.Path("from/Site/sub/deep/large").c_str(), 0), 0);
  }
  EXPECT_FALSE(
      CopyFolderInto(tree.Path("from/Site"), tree.Path("to/made/levels")));
  EXPECT_EQ(tree.Describe("to"), "keep=1\n");
}

}  // namespace
}  // namespace ostrel
