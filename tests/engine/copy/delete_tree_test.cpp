/*
 * Checks DeleteTree in its two forms, and PruneEmptyFolders, on small trees that TempTree builds
 * from text. Each call is judged by its return value and by comparing TempTree::Describe listings.
 * The one-argument DeleteTree removes whatever single entry sits at a path. The form with a
 * DeleteScope removes a folder, or only what it holds. Neither may reach a link's target.
 * PruneEmptyFolders is checked for what one pass removes, for keeping the times of the folders it
 * looks into, and for failing when an empty folder cannot go. Tests whose permission bits do not
 * bind root are skipped under root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "tests/support/entry_times.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// ASSERT_EQ returns from this helper alone on a failed chmod; the failure is still recorded for
// the calling test, with the relative name streamed to show which entry it was.
void SetMode(const TempTree& tree, const char* relative, mode_t mode) {
  ASSERT_EQ(chmod(tree.Path(relative).c_str(), mode), 0) << relative;
}

// --- DeleteTree: whatever is at the path -----------------------------------

TEST(DeleteTreeEntry, NeverReachesThroughLinksInsideTheTree) {
  // Each link leaves doomed in a different way: a sibling folder, a folder two levels up, a file,
  // the root, and nowhere. Any deletion that followed a link would show as a change under outside.
  TempTree tree(R"(
    outside/keep=1
    outside/sub/more=2
    doomed/a/b=2
    doomed/to-outside -> ../outside
    doomed/a/deep-link -> ../../outside/sub
    doomed/to-file -> ../outside/keep
    doomed/absolute -> /
    doomed/dangling -> nowhere
  )");
  EXPECT_TRUE(DeleteTree(tree.Path("doomed")));
  // Only outside is left, whole: doomed and every link in it are gone.
  EXPECT_EQ(tree.Describe(),
            "outside/\noutside/keep=1\noutside/sub/\n"
            "outside/sub/more=2\n");
}

TEST(DeleteTreeEntry, ALinkGivenAsTheFolderGoesAloneWhateverItsSpelling) {
  // With a trailing slash the system resolves the link to its folder, yet DeleteTree must still
  // remove only the link, so target and its contents stay as listed below.
  const char* spellings[] = {"to-target", "to-target/", "to-target//"};
  for (const char* spelling : spellings) {
    TempTree tree("target/x=1\ntarget/sub/\nto-target -> target");
    EXPECT_TRUE(DeleteTree(tree.Path(spelling))) << spelling;
    EXPECT_EQ(tree.Describe(), "target/\ntarget/sub/\ntarget/x=1\n")
        << spelling;
  }
}

TEST(DeleteTreeEntry, NothingLeftAtThePathIsSuccess) {
  // Single entries go as they are; what is not there counts as gone.
  constexpr const char* kTree =
      "file=1\nto-file -> file\ndangling -> nowhere\nempty-dir/\nkeep/x=1";
  struct Case {
    const char* path;
    const char* removedLine;  // "" when nothing was there
  };
  // A path under a missing entry or under a file cannot exist, and counts as gone just as
  // "missing" does.
  const Case cases[] = {
      {"missing", ""},
      {"missing/deeper", ""},
      {"file/below", ""},
      {"file", "file=1\n"},
      {"to-file", "to-file -> file\n"},
      {"dangling", "dangling -> nowhere\n"},
      {"empty-dir", "empty-dir/\n"},
      {"empty-dir/", "empty-dir/\n"},
  };
  for (const Case& c : cases) {
    TempTree tree(kTree);
    std::string expected = tree.Describe();
    // The removed entry's line is cut from the listing taken before the call. For an empty
    // removedLine, find returns 0 and erase takes zero characters, so the whole listing is
    // expected.
    expected.erase(expected.find(c.removedLine),
                   std::string(c.removedLine).size());
    EXPECT_TRUE(DeleteTree(tree.Path(c.path))) << c.path;
    EXPECT_EQ(tree.Describe(), expected) << c.path;
  }
}

TEST(DeleteTreeEntry, RefusesNamesThatReachBeyondTheFolder) {
  TempTree tree("dir/sub/x=1\ndir/y=2");
  const std::string before = tree.Describe();
  // "dir/sub/.." and "dir/." resolve to the real folder dir, but names ending in "." or "..", and
  // the empty path, must be refused with nothing changed.
  const std::string paths[] = {"", tree.Path("dir/sub/.."),
                               tree.Path("dir/sub/../"), tree.Path("dir/."),
                               tree.Path("dir/sub/./")};
  for (const std::string& path : paths) {
    EXPECT_FALSE(DeleteTree(path)) << '"' << path << '"';
    EXPECT_EQ(tree.Describe(), before) << '"' << path << '"';
  }
}

TEST(DeleteTreeEntry, DeletesReadOnlyFilesAndFolders) {
  TempTree tree(R"(
    doomed/ro-file=1
    doomed/ro-dir/inner=2
    doomed/ro-dir/deeper/x=3
  )");
  SetMode(tree, "doomed/ro-file", 0444);
  SetMode(tree, "doomed/ro-dir/deeper", 0555);
  SetMode(tree, "doomed/ro-dir", 0555);
  SetMode(tree, "doomed", 0555);
  // Removing entries from a 0555 folder needs write permission on it, so DeleteTree has to get
  // past the read-only folders as well as the 0444 file, leaving nothing.
  EXPECT_TRUE(DeleteTree(tree.Path("doomed")));
  EXPECT_EQ(tree.Describe(), "");
}

TEST(DeleteTreeEntry, GoesOnPastAnEntryThatCannotGoAndSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root may list any folder";
  TempTree tree("doomed/locked/x=1\ndoomed/a/b=2\ndoomed/c=3");
  // Mode 0 means locked cannot be listed, so x stays in it. a, b and c must still go, and the
  // result is false.
  SetMode(tree, "doomed/locked", 0);
  EXPECT_FALSE(DeleteTree(tree.Path("doomed")));
  // The mode is opened again before Describe, so the listing can read what locked still holds.
  SetMode(tree, "doomed/locked", 0700);
  EXPECT_EQ(tree.Describe(), "doomed/\ndoomed/locked/\ndoomed/locked/x=1\n");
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
// What must survive every deletion of v. The cases append what their scope keeps of v itself.
constexpr const char* kOutside =
    "outside/\noutside/keep=1\noutside/sub/\n"
    "outside/sub/more=2\n";

// --- DeleteTree: a folder, or what it holds ---------------------------------

const char* NameOf(DeleteScope scope) {
  // Labels failure messages with the scope under test.
  return scope == DeleteScope::Contents ? "contents" : "folder";
}

TEST(DeleteTreeFolder, DeletesEverythingInsideButNothingLinksPointAt) {
  struct Case {
    const char* spelling;
    DeleteScope scope;
    const char* left;  // besides the outside folder
  };
  // Contents keeps v, listed as "v/", while Folder removes v too. Both spellings, with and without
  // a trailing slash, must act the same.
  const Case cases[] = {
      {"v", DeleteScope::Folder, ""},
      {"v/", DeleteScope::Folder, ""},
      {"v", DeleteScope::Contents, "v/\n"},
      {"v/", DeleteScope::Contents, "v/\n"},
  };
  for (const Case& c : cases) {
    TempTree tree(kFullTree);
    // Set per case, so each run also checks that a 0444 file goes.
    SetMode(tree, "v/read-only", 0444);
    EXPECT_TRUE(DeleteTree(tree.Path(c.spelling), c.scope))
        << c.spelling << " " << NameOf(c.scope);
    EXPECT_EQ(tree.Describe(), kOutside + std::string(c.left))
        << c.spelling << " " << NameOf(c.scope);
  }
}

TEST(DeleteTreeFolder, RefusesWhatIsNotAFolder) {
  // A link to a folder is not a folder here, however it is spelled: its
  // target is not ours to empty.
  for (const char* path : {"missing", "file", "file/below", "to-folder",
                           "to-folder/", "to-folder//", "dangling"}) {
    TempTree tree(
        "file=1\nfolder/x=2\nfolder/sub/\nto-folder -> folder\n"
        "dangling -> nowhere");
    const std::string before = tree.Describe();
    // Both scopes are called on the same tree, so the first call must change nothing or the second
    // would see a different tree.
    EXPECT_FALSE(DeleteTree(tree.Path(path), DeleteScope::Folder)) << path;
    EXPECT_FALSE(DeleteTree(tree.Path(path), DeleteScope::Contents)) << path;
    EXPECT_EQ(tree.Describe(), before) << path;
  }
}

TEST(DeleteTreeFolder, OpensUpFoldersWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "write permission does not bind root";
  for (const DeleteScope scope : {DeleteScope::Folder, DeleteScope::Contents}) {
    // Under Folder, v itself is removed from its writable parent, so only the folders inside it
    // are locked.
    const bool keepFolder = scope == DeleteScope::Contents;
    TempTree tree("v/locked/inner/x=1\nv/locked/y=2\nv/z=3");
    SetMode(tree, "v/locked/inner", 0555);
    SetMode(tree, "v/locked", 0555);
    // The folder given itself, when it is kept.
    if (keepFolder) SetMode(tree, "v", 0555);
    EXPECT_TRUE(DeleteTree(tree.Path("v"), scope));
    EXPECT_EQ(tree.Describe(), keepFolder ? "v/\n" : "") << NameOf(scope);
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
  // Entries no pass removes: files, a folder holding a file, and every link, whatever it points
  // at.
  const char* kRest =
      "v/c/f=1\nv/dangling -> nowhere\nv/empty-file=\n"
      "v/keep/\nv/keep/file=1\nv/to-empty -> ../outside/empty\n"
      "v/to-outside -> ../outside\n";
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
    EXPECT_TRUE(PruneEmptyFolders(tree.Path(c.spelling), c.descend))
        << c.spelling << " descend " << c.descend;
    // The expected listing comes from a second tree made from the pieces, so line order is
    // Describe's own, not that of the concatenation.
    TempTree expected;
    expected.Make(std::string(kKept) + c.tree + kRest);
    EXPECT_EQ(tree.Describe(), expected.Describe())
        << c.spelling << " descend " << c.descend;
  }
}

// The version's folders were stamped before the pruning: removing an empty
// child moves a folder's modification time, listing it its access time, and
// each must have the times it had before.
TEST(PruneEmptyFolders, EveryFolderItLooksIntoKeepsItsTimes) {
  TempTree tree(kPruneTree);
  // Deepest first, so no stamp is moved by a later one below it.
  const char* folders[] = {"v/c/d", "v/c", "v/a", "v/keep", "v"};
  std::vector<testing::EntryTimes> stamped;
  for (const char* folder : folders) {
    stamped.push_back(testing::PastTimes(long(stamped.size())));
    testing::SetTimes(tree.Path(folder), stamped.back());
  }
  // In this pass v loses empty, v/a loses b and v/c/d loses e, while v/c and v/keep are only
  // listed. All five must end with the stamps set above.
  EXPECT_TRUE(PruneEmptyFolders(tree.Path("v"), true));
  for (std::size_t at = 0; at < std::size(folders); ++at)
    EXPECT_EQ(testing::TimesOf(tree.Path(folders[at])), stamped[at])
        << folders[at];
}

TEST(PruneEmptyFolders, RefusesWhatIsNotAFolder) {
  for (const char* path :
       {"missing", "file", "file/below", "to-folder", "to-folder/"}) {
    // folder/empty would be pruned if any of these paths reached folder, so the unchanged listing
    // also shows the link was not followed.
    TempTree tree("file=1\nfolder/empty/\nto-folder -> folder");
    EXPECT_FALSE(PruneEmptyFolders(tree.Path(path), true)) << path;
    EXPECT_EQ(tree.Describe(),
              "file=1\nfolder/\nfolder/empty/\nto-folder -> folder\n")
        << path;
  }
}

TEST(PruneEmptyFolders, FailsWhenAnEmptyFolderCannotBeRemoved) {
  if (geteuid() == 0) GTEST_SKIP() << "write permission does not bind root";
  TempTree tree("v/empty/");
  // With v at 0555 its empty child cannot be unlinked, so the call reports false and empty stays.
  SetMode(tree, "v", 0555);
  EXPECT_FALSE(PruneEmptyFolders(tree.Path("v"), true));
  EXPECT_EQ(tree.Describe(), "v/\nv/empty/\n");
}

}  // namespace
}  // namespace ostrel
