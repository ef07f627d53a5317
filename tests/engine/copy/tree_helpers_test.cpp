/*
 * Tests CFileSystem::DeleteTree and PruneEmptyFolders on temporary trees built from a text
 * description, then compares Describe() of the tree after each call. Each case builds a fresh
 * tree, so a wrong deletion in one case cannot spoil the next. Links inside "v" point at
 * "outside", and the expected text checks that "outside" is untouched, so neither call may follow
 * a link. Permission cases are skipped for root, whom write permission does not stop.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/copy/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// ASSERT_EQ inside a void helper returns only from the helper, so the calling test goes on; the
// message names the path that failed.
void SetMode(const TempTree& tree, const char* relative, mode_t mode) {
  ASSERT_EQ(chmod(tree.Path(relative).c_str(), mode), 0) << relative;
}

// Entries below "v/" of every kind, and things outside that links point at.
constexpr const char* kFullTree = R"(
  outside/keep=1
  outside/sub/more=2
  v/file=1
  v/read-only=2
  v/a/b/c=3
  v/a/empty/
  v/to-outside -> ../outside
  v/a/deep -> ../../outside/sub
  v/to-file -> ../outside/keep
  v/dangling -> nowhere
)";
// The "outside" part of kFullTree after any DeleteTree of "v": every file is still there, so none
// of the three links into it was followed.
constexpr const char* kOutside =
    "outside/\noutside/keep=1\noutside/sub/\n"
    "outside/sub/more=2\n";

// --- DeleteTree -------------------------------------------------------------

TEST(DeleteTree, DeletesEverythingInsideButNothingLinksPointAt) {
  // spelling checks that a trailing slash changes nothing; keepFolder leaves "v" itself, emptied.
  struct Case {
    const char* spelling;
    bool keepFolder;
    const char* left;  // besides the outside folder
  };
  const Case cases[] = {
      {"v", false, ""},
      {"v/", false, ""},
      {"v", true, "v/\n"},
      {"v/", true, "v/\n"},
  };
  for (const Case& c : cases) {
    TempTree tree(kFullTree);
    // A 0444 file must still be deleted; unlinking depends on the folder's write permission, not
    // the file's.
    SetMode(tree, "v/read-only", 0444);
    EXPECT_TRUE(CFileSystem::DeleteTree(tree.Path(c.spelling), c.keepFolder))
        << c.spelling << " keep " << c.keepFolder;
    // For example, keepFolder true gives kOutside followed by "v/\n".
    EXPECT_EQ(tree.Describe(), kOutside + std::string(c.left))
        << c.spelling << " keep " << c.keepFolder;
  }
}

TEST(DeleteTree, RefusesWhatIsNotAFolder) {
  // A link to a folder is not a folder here, however it is spelled: its
  // target is not ours to empty.
  for (const char* path : {"missing", "file", "file/below", "to-folder",
                           "to-folder/", "to-folder//", "dangling"}) {
    TempTree tree(
        "file=1\nfolder/x=2\nfolder/sub/\nto-folder -> folder\n"
        "dangling -> nowhere");
    // Both calls below must fail and leave exactly this text.
    const std::string before = tree.Describe();
    EXPECT_FALSE(CFileSystem::DeleteTree(tree.Path(path), false)) << path;
    EXPECT_FALSE(CFileSystem::DeleteTree(tree.Path(path), true)) << path;
    EXPECT_EQ(tree.Describe(), before) << path;
  }
}

TEST(DeleteTree, OpensUpFoldersWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "write permission does not bind root";
  for (const bool keepFolder : {false, true}) {
    TempTree tree("v/locked/inner/x=1\nv/locked/y=2\nv/z=3");
    SetMode(tree, "v/locked/inner", 0555);
    SetMode(tree, "v/locked", 0555);
    // The folder given itself, when it is kept.
    if (keepFolder) SetMode(tree, "v", 0555);
    EXPECT_TRUE(CFileSystem::DeleteTree(tree.Path("v"), keepFolder));
    EXPECT_EQ(tree.Describe(), keepFolder ? "v/\n" : "") << keepFolder;
  }
}

// --- PruneEmptyFolders ------------------------------------------------------

constexpr const char* kPruneTree = R"(
  outside/empty/
  v/empty/
  v/a/b/
  v/c/d/e/
  v/c/f=1
  v/keep/file=1
  v/empty-file=
  v/to-outside -> ../outside
  v/to-empty -> ../outside/empty
  v/dangling -> nowhere
)";

TEST(PruneEmptyFolders, RemovesTheEmptyFoldersOfOnePass) {
  struct Case {
    const char* spelling;
    bool descend;
    const char* tree;
  };
  // Links stay and are not entered: "outside/empty" survives.
  const char* kKept =
      "outside/\noutside/empty/\n"
      "v/\nv/a/\n";
  const char* kRest =
      "v/c/f=1\nv/dangling -> nowhere\nv/empty-file=\n"
      "v/keep/\nv/keep/file=1\nv/to-empty -> ../outside/empty\n"
      "v/to-outside -> ../outside\n";
  // "v/empty" goes in every case; only the cases' differing folders are listed.
  const Case cases[] = {
      // "a" is left even though it is empty once "b" is gone; with descend
      // "c/d/e" goes and "c/d" stays.
      {"v", true, "v/c/\nv/c/d/\n"},
      {"v/", true, "v/c/\nv/c/d/\n"},
      // Without descend only the direct empty subfolders go.
      {"v", false, "v/a/b/\nv/c/\nv/c/d/\nv/c/d/e/\n"},
  };
  for (const Case& c : cases) {
    TempTree tree(kPruneTree);
    EXPECT_TRUE(
        CFileSystem::PruneEmptyFolders(tree.Path(c.spelling), c.descend))
        << c.spelling << " descend " << c.descend;
    // A second tree built from the concatenated text gives Describe()'s own ordering, which the
    // unsorted concatenation lacks.
    TempTree expected;
    expected.Make(std::string(kKept) + c.tree + kRest);
    EXPECT_EQ(tree.Describe(), expected.Describe())
        << c.spelling << " descend " << c.descend;
  }
}

TEST(PruneEmptyFolders, RefusesWhatIsNotAFolder) {
  for (const char* path :
       {"missing", "file", "file/below", "to-folder", "to-folder/"}) {
    TempTree tree("file=1\nfolder/empty/\nto-folder -> folder");
    // "folder/empty/" is empty but must survive, because the call refused the path before pruning.
    EXPECT_FALSE(CFileSystem::PruneEmptyFolders(tree.Path(path), true)) << path;
    EXPECT_EQ(tree.Describe(),
              "file=1\nfolder/\nfolder/empty/\nto-folder -> folder\n")
        << path;
  }
}

TEST(PruneEmptyFolders, FailsWhenAnEmptyFolderCannotBeRemoved) {
  if (geteuid() == 0) GTEST_SKIP() << "write permission does not bind root";
  TempTree tree("v/empty/");
  // With "v" at 0555, "v/empty" cannot be unlinked, so the call must report failure and leave the
  // tree as it was.
  SetMode(tree, "v", 0555);
  EXPECT_FALSE(CFileSystem::PruneEmptyFolders(tree.Path("v"), true));
  EXPECT_EQ(tree.Describe(), "v/\nv/empty/\n");
}

}  // namespace
}  // namespace ostrel
