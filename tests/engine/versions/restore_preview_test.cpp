// What a restore would change, counted before it runs: a version and a
// project folder prepared side by side, with the modification times a copy
// keeps made equal where the files are meant to be the same.
#include "engine/versions/restore_preview.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// The same time for every file the test means to be unchanged.
void SetTime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0)
      << path;
}

class RestorePreviewTest : public ::testing::Test {
 protected:
  RestorePreviewTest() {
    // v: the version; p: the project folder as it is now.
    m_tree.Make(
        "v/same.c=int a;\n"
        "v/edited.c=int b;\n"
        "v/touched.c=int c;\n"
        "v/new.c=int d;\n"
        "v/lib/x.h=x\n"
        "v/lib/deep/y.h=y\n"
        "v/gone/one=1\n"
        "v/gone/two=2\n"
        "v/link -> same.c\n"
        "p/same.c=int a;\n"
        "p/edited.c=int bb;\n"
        "p/touched.c=int c;\n"
        "p/lib/x.h=x\n"
        "p/extra.o=obj\n"
        "p/build/a.o=a\n"
        "p/build/b.o=b\n"
        "p/build/sub/c.o=c\n"
        "p/link -> same.c\n");
    for (const char* same :
         {"same.c", "edited.c", "lib/x.h", "link", "touched.c"}) {
      SetTime(m_tree.Path(std::string("v/") + same), 1'000'000);
      SetTime(m_tree.Path(std::string("p/") + same), 1'000'000);
    }
    // Same size, another time: a copy would bring the version's back.
    SetTime(m_tree.Path("p/touched.c"), 2'000'000);
  }

  RestoreChanges Preview(bool cleanup, const std::string& project = "p") {
    return PreviewRestore(m_tree.Path("v"), m_tree.Path(project), cleanup);
  }

  TempTree m_tree;
};

TEST_F(RestorePreviewTest, CountsWhatTheCopyChangesAndWhatCleanupDeletes) {
  struct Case {
    bool cleanup;
    long added, replaced, unchanged, removed;
  };
  // added: new.c, lib/deep/y.h, gone/one, gone/two; replaced: edited.c
  // (size), touched.c (time); unchanged: same.c, lib/x.h, link; removed
  // with Cleanup: extra.o and the three files of build/.
  const Case cases[] = {{false, 4, 2, 3, 0}, {true, 4, 2, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleanup);
    const RestoreChanges changes = Preview(c.cleanup);
    EXPECT_EQ(changes.added, c.added);
    EXPECT_EQ(changes.replaced, c.replaced);
    EXPECT_EQ(changes.unchanged, c.unchanged);
    EXPECT_EQ(changes.removed, c.removed);
    EXPECT_TRUE(changes.complete);
  }
}

// Into a folder that is not there yet, everything is added and nothing can
// go, Cleanup or not.
TEST_F(RestorePreviewTest, MissingProjectFolderGetsEverythingAdded) {
  for (bool cleanup : {false, true}) {
    const RestoreChanges changes = Preview(cleanup, "nowhere");
    EXPECT_EQ(changes.added, 9);
    EXPECT_EQ(changes.replaced + changes.unchanged + changes.removed, 0);
    EXPECT_TRUE(changes.complete);
  }
}

// An entry of another kind in the place of the version's: Cleanup deletes
// it (a folder with its content), without Cleanup it is replaced.
TEST_F(RestorePreviewTest, AnotherKindInThePlaceIsReplacedOrRemoved) {
  TempTree tree(
      "v/lib/x.h=x\n"
      "v/tool=script\n"
      "p/lib=a file\n"
      "p/tool/a=1\n"
      "p/tool/b=2\n");
  const RestoreChanges plain =
      PreviewRestore(tree.Path("v"), tree.Path("p"), false);
  EXPECT_EQ(plain.added, 1);     // lib/x.h
  EXPECT_EQ(plain.replaced, 2);  // the file lib, the folder tool
  EXPECT_EQ(plain.removed, 0);
  const RestoreChanges cleanup =
      PreviewRestore(tree.Path("v"), tree.Path("p"), true);
  EXPECT_EQ(cleanup.added, 2);    // lib/x.h, tool
  EXPECT_EQ(cleanup.removed, 3);  // the file lib, tool/a, tool/b
  EXPECT_EQ(cleanup.replaced, 0);
}

// A preview the person no longer waits for ends early and says so.
TEST_F(RestorePreviewTest, StopEndsItIncomplete) {
  const std::atomic<bool> stop{true};
  const RestoreChanges changes =
      PreviewRestore(m_tree.Path("v"), m_tree.Path("p"), true, &stop);
  EXPECT_FALSE(changes.complete);
  EXPECT_EQ(changes.added + changes.replaced + changes.unchanged, 0);
}

}  // namespace
}  // namespace ostrel
