/*
 * Checks DeleteFolderTree and CopyFolderInto on trees that TempTree builds from text, judging each
 * call by its return value and by Describe listings. DeleteFolderTree must remove the entry at a
 * path without following any link at or inside it. It must also count a missing entry as gone,
 * refuse names ending in "." or "..", get past read-only modes, and return false when something
 * could not be removed. CopyFolderInto must copy a source folder whole, under its own name, into a
 * destination whose folders it makes as needed, or leave the tree as it was. It refuses an
 * existing entry of that name, a destination inside the source, and a source that is a link or no
 * folder, and it removes a partial copy after meeting a fifo.
 */
#include "engine/copy/folder_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// Makes a named pipe, the entry the last test relies on CopyFolderInto being unable to copy.
void MakeFifo(const TempTree& tree, const char* relative) {
  ASSERT_EQ(mkfifo(tree.Path(relative).c_str(), 0600), 0) << relative;
}

// A failed chmod returns from this helper alone but still fails the calling test, naming the
// entry.
void SetMode(const TempTree& tree, const char* relative, mode_t mode) {
  ASSERT_EQ(chmod(tree.Path(relative).c_str(), mode), 0) << relative;
}

// --- DeleteFolderTree -------------------------------------------------------

TEST(DeleteFolderTree, NeverReachesThroughLinksInsideTheTree) {
  // Links here point to a sibling folder, a folder two levels up, a file, the root and nowhere.
  // Anything removed through one would show under outside.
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
  EXPECT_TRUE(DeleteFolderTree(tree.Path("doomed")));
  EXPECT_EQ(tree.Describe(),
            "outside/\noutside/keep=1\noutside/sub/\n"
            "outside/sub/more=2\n");
}

TEST(DeleteFolderTree, ALinkGivenAsTheFolderGoesAloneWhateverItsSpelling) {
  // A trailing slash makes the system resolve the link to its folder, yet only the link may go.
  const char* spellings[] = {"to-target", "to-target/", "to-target//"};
  for (const char* spelling : spellings) {
    TempTree tree("target/x=1\ntarget/sub/\nto-target -> target");
    EXPECT_TRUE(DeleteFolderTree(tree.Path(spelling))) << spelling;
    EXPECT_EQ(tree.Describe(), "target/\ntarget/sub/\ntarget/x=1\n")
        << spelling;
  }
}

TEST(DeleteFolderTree, NothingLeftAtThePathIsSuccess) {
  // Single entries go as they are; what is not there counts as gone.
  constexpr const char* kTree =
      "file=1\nto-file -> file\ndangling -> nowhere\nempty-dir/\nkeep/x=1";
  struct Case {
    const char* path;
    const char* removedLine;  // "" when nothing was there
  };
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
    // An empty removedLine is found at 0 and erasing zero characters leaves the whole listing
    // expected, as for a path that never existed.
    expected.erase(expected.find(c.removedLine),
                   std::string(c.removedLine).size());
    EXPECT_TRUE(DeleteFolderTree(tree.Path(c.path))) << c.path;
    EXPECT_EQ(tree.Describe(), expected) << c.path;
  }
}

TEST(DeleteFolderTree, RefusesNamesThatReachBeyondTheFolder) {
  TempTree tree("dir/sub/x=1\ndir/y=2");
  const std::string before = tree.Describe();
  // "dir/sub/.." and "dir/." both name dir itself; they and the empty path must be refused
  // untouched.
  const std::string paths[] = {"", tree.Path("dir/sub/.."),
                               tree.Path("dir/sub/../"), tree.Path("dir/."),
                               tree.Path("dir/sub/./")};
  for (const std::string& path : paths) {
    EXPECT_FALSE(DeleteFolderTree(path)) << '"' << path << '"';
    EXPECT_EQ(tree.Describe(), before) << '"' << path << '"';
  }
}

TEST(DeleteFolderTree, DeletesReadOnlyFilesAndFolders) {
  TempTree tree(R"(
    doomed/ro-file=1
    doomed/ro-dir/inner=2
    doomed/ro-dir/deeper/x=3
  )");
  SetMode(tree, "doomed/ro-file", 0444);
  SetMode(tree, "doomed/ro-dir/deeper", 0555);
  SetMode(tree, "doomed/ro-dir", 0555);
  // Modes are set from the deepest entry up; the 0555 folders lack the write permission that
  // removing their entries needs.
  SetMode(tree, "doomed", 0555);
  EXPECT_TRUE(DeleteFolderTree(tree.Path("doomed")));
  EXPECT_EQ(tree.Describe(), "");
}

TEST(DeleteFolderTree, GoesOnPastAnEntryThatCannotGoAndSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root may list any folder";
  TempTree tree("doomed/locked/x=1\ndoomed/a/b=2\ndoomed/c=3");
  // locked cannot be listed, so x stays. The rest still goes, and the result is false.
  SetMode(tree, "doomed/locked", 0);
  EXPECT_FALSE(DeleteFolderTree(tree.Path("doomed")));
  // Reopened so Describe can list locked's content.
  SetMode(tree, "doomed/locked", 0700);
  EXPECT_EQ(tree.Describe(), "doomed/\ndoomed/locked/\ndoomed/locked/x=1\n");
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
  // The copy is named after the source's last part, trailing slash dropped. Equal listings mean
  // files kept their bytes and links kept their target text, while the source is unchanged.
  EXPECT_EQ(tree.Describe("to/new/level/Site"), original);
  EXPECT_EQ(tree.Describe("from/Site"), original);
}

TEST(CopyFolderInto, SourceThroughALinkedParentIsCopied) {
  TempTree tree(kSite);
  // The link is in the parent part of the source path. Only a link as the last part is refused.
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
    // elsewhere exists in every case, so the link to ../elsewhere reaches a real folder, which
    // must receive nothing.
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
    // into-site links to from/Site/sub, so into-site and into-site/new reach inside the source
    // through a link, as from/Site/to-sub does from within. "from/Site/sub/.." names the source
    // itself.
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
  // A fifo has no copy. Whatever was copied before it meets the fifo is
  // removed again, and so are the destination folders made for the copy;
  // folders that were there before stay.
  TempTree tree(kSite);
  tree.Make("from/Site/sub/deep/more=1\nto/keep=1");
  // The pipe sits deep in the source, so some entries may be copied before it is met.
  MakeFifo(tree, "from/Site/sub/deep/pipe");
  EXPECT_FALSE(
      CopyFolderInto(tree.Path("from/Site"), tree.Path("to/made/levels")));
  // Only keep remains: the partial Site is gone, and so are made and levels, while to, which was
  // there before, stays.
  EXPECT_EQ(tree.Describe("to"), "keep=1\n");
}

}  // namespace
}  // namespace ostrel
