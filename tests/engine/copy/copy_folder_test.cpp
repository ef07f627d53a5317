// The plain copy that restores a version: everything, over what is there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/copy/xcopy.h"
#include "platform/file_system.h"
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

// A fifo, a folder whose place holds a file and one whose place holds a
// link: three failures, and the rest is copied.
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
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(tree.Describe("project"),
            "blocked=old\nfine/\nfine/deep=4\nok=1\n"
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

}  // namespace
}  // namespace ostrel
