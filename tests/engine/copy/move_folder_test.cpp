// Moving an unpacked version into the project folder: CopyFolder's result,
// with the source given up entry by entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "tests/support/entry_times.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScopedEnv;
using testing::ScriptedProgress;
using testing::TempTree;

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Shows a run whose Stop button can be pressed.
void AllowStop(ScriptedProgress& progress) {
  ProgressSetup setup;
  setup.stopAllowed = true;
  progress.ShowProgress(setup);
}

// A tree in /dev/shm, for a move between two file systems; null when
// /dev/shm is missing or lies on the same file system as `other`.
std::unique_ptr<TempTree> TreeElsewhere(const TempTree& other,
                                        const char* description) {
  if (!platform::IsDirectory("/dev/shm")) return nullptr;
  const ScopedEnv shm("TMPDIR", "/dev/shm");
  auto tree = std::make_unique<TempTree>(description);
  struct stat here {};
  struct stat there {};
  if (stat(other.Root().c_str(), &here) != 0 ||
      stat(tree->Root().c_str(), &there) != 0 || here.st_dev == there.st_dev)
    return nullptr;
  return tree;
}

// The source side of the first tests; "project" is where it goes.
constexpr char kVersion[] = R"(
  version/new.txt=new
  version/tree/deep/x=1
  version/tree/y -> deep/x
  version/merge/a=from version
  version/merge/inner/b=2
  version/same.txt=new
  version/over-link=new
  version/link-over-file -> same.txt
  version/link-over-link -> new.txt
)";
constexpr char kProject[] = R"(
  project/merge/a=old
  project/merge/keep=kept
  project/merge/inner/
  project/same.txt=old and longer
  project/over-link -> ../outside/victim
  project/link-over-file=old file
  project/link-over-link -> ../outside/victim
  project/other=kept
  outside/victim=untouched
)";

// kVersion moved over kProject: files and links replaced, folders merged,
// the rest kept.
constexpr char kProjectAfterMove[] =
    "link-over-file -> same.txt\n"
    "link-over-link -> new.txt\n"
    "merge/\nmerge/a=from version\nmerge/inner/\nmerge/inner/b=2\n"
    "merge/keep=kept\n"
    "new.txt=new\nother=kept\nover-link=new\nsame.txt=new\n"
    "tree/\ntree/deep/\ntree/deep/x=1\ntree/y -> deep/x\n";

TEST(MoveFolder, MovesWholeMergesAndReplacesWithoutWritingThroughLinks) {
  TempTree tree(kVersion);
  tree.Make(kProject);
  const ino_t subtree = InodeOf(tree.Path("version/tree"));
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(MoveFolder(tree.Path("version/"), tree.Path("project/"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(tree.Describe("project"), kProjectAfterMove);
  EXPECT_EQ(tree.Describe("outside"), "victim=untouched\n");
  // Merged folders, emptied, are gone from the source with the rest.
  EXPECT_EQ(tree.Describe("version"), "");
  // A missing folder moves in one step: the same folder, not a copy.
  EXPECT_EQ(InodeOf(tree.Path("project/tree")), subtree);
  const std::string project = tree.Path("project") + "/";
  std::vector<std::string> expected;
  for (const char* moved :
       {"new.txt", "tree", "merge/a", "merge/inner/b", "same.txt", "over-link",
        "link-over-file", "link-over-link"})
    expected.push_back(project + moved);
  EXPECT_EQ(Sorted(progress.FileLines()), Sorted(expected));
}

// An unpacked version's folders bring their times: a folder moved whole
// keeps its own, and one merged into, the destination itself included,
// takes its source's once it is filled (moving entries in moves them).
TEST(MoveFolder, FoldersEndWithTheirSourcesTimes) {
  TempTree tree(kVersion);
  tree.Make(kProject);
  const std::vector<std::string> folders = {"tree/deep", "tree", "merge/inner",
                                            "merge", ""};
  const std::vector<testing::EntryTimes> stamped =
      testing::StampFolders(tree.Path("version"), folders);
  ScriptedProgress progress;
  EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("project"), progress),
            kCopyDone);
  testing::ExpectFolderTimes(tree.Path("project"), folders, stamped);
}

// What cannot take the place of what is there is counted and stays in the
// source; a link to a folder is never merged into.
TEST(MoveFolder, CountsWhatCannotBeMovedAndLeavesItInTheSource) {
  TempTree tree(R"(
    version/fine=1
    version/folder-on-file/x=2
    version/file-on-folder=3
    version/folder-on-link/x=4
    project/folder-on-file=old
    project/file-on-folder/keep=k
    project/folder-on-link -> ../outside
    outside/
  )");
  ASSERT_EQ(mkfifo(tree.Path("version/fifo").c_str(), 0600), 0);
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("project"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 4);
  EXPECT_EQ(tree.Describe("project"),
            "file-on-folder/\nfile-on-folder/keep=k\n"
            "fine=1\nfolder-on-file=old\nfolder-on-link -> ../outside\n");
  EXPECT_EQ(tree.Describe("outside"), "");
  EXPECT_EQ(Sorted(progress.FileLines()),
            std::vector<std::string>{tree.Path("project/fine")});
  std::vector<platform::FolderEntry> left;
  ASSERT_FALSE(platform::ListFolder(tree.Path("version"), left));
  std::set<std::string> names;
  for (const platform::FolderEntry& entry : left) names.insert(entry.name);
  EXPECT_EQ(names, (std::set<std::string>{"fifo", "file-on-folder",
                                          "folder-on-file", "folder-on-link"}));
  EXPECT_EQ(tree.Read("version/folder-on-link/x"), "4");
}

// Nowhere to move to: every entry fails and stays.
TEST(MoveFolder, MissingDestinationMovesNothing) {
  TempTree tree("version/a=1\nversion/sub/b=2\n");
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("gone/project"),
                       progress, &failures),
            kCopyDone);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(tree.Describe(),
            "version/\nversion/a=1\nversion/sub/\n"
            "version/sub/b=2\n");
}

TEST(MoveFolder, SourceThatIsNoFolderMovesNothing) {
  TempTree tree("file=1\nproject/\n");
  ScriptedProgress progress;
  for (const char* source : {"file", "missing"}) {
    int failures = -1;
    EXPECT_EQ(MoveFolder(tree.Path(source), tree.Path("project"), progress,
                         &failures),
              kCopyNotDone)
        << source;
    EXPECT_EQ(failures, 0) << source;
  }
  EXPECT_EQ(tree.Describe(), "file=1\nproject/\n");
}

TEST(MoveFolder, StopBeforeTheFirstEntryMovesNothing) {
  TempTree tree("version/a=1\nversion/b/c=2\nproject/\n");
  ScriptedProgress progress;
  AllowStop(progress);
  progress.PressStop();
  EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("project"), progress),
            kCopyStopped);
  EXPECT_EQ(tree.Describe("project"), "");
  EXPECT_EQ(tree.Describe("version"), "a=1\nb/\nb/c=2\n");
  EXPECT_TRUE(progress.FileLines().empty());
}

// Stop after two entries, at the top or inside a folder being merged: the
// two are moved, nothing after them, and nothing is lost or doubled.
TEST(MoveFolder, StopAfterSomeEntriesMovesThoseOnly) {
  for (const char* project : {"project/", "project/sub/"}) {
    SCOPED_TRACE(project);
    TempTree tree(
        "version/sub/a=1\nversion/sub/b=2\nversion/sub/c=3\n"
        "version/d=4\nversion/e=5\n");
    tree.Make(project);
    ScriptedProgress progress;
    AllowStop(progress);
    progress.StopAfterFiles(2);
    int failures = -1;
    EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("project"), progress,
                         &failures),
              kCopyStopped);
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(progress.FileLines().size(), 2u);
    for (const std::string& line : progress.FileLines())
      EXPECT_TRUE(platform::PathExists(line)) << line;
    // Each file is in exactly one of the two places.
    for (const char* file : {"sub/a", "sub/b", "sub/c", "d", "e"}) {
      const bool moved = platform::PathExists(tree.Path("project/") + file);
      const bool left = platform::PathExists(tree.Path("version/") + file);
      EXPECT_NE(moved, left) << file;
    }
  }
}

// Someone other than root may not give a read-only folder a new parent
// (its ".." would change); the copy stands in. As root the rename works,
// and the result must be the same.
TEST(MoveFolder, ReadOnlyFolderStillArrives) {
  TempTree tree("version/ro/a=1\nproject/\n");
  ASSERT_EQ(chmod(tree.Path("version/ro").c_str(), 0555), 0);
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(MoveFolder(tree.Path("version"), tree.Path("project"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(tree.Describe("project"), "ro/\nro/a=1\n");
  EXPECT_EQ(tree.Describe("version"), "");
}

// A staging folder on another file system than the project: each entry
// is copied and then deleted, with the same result as a rename.
TEST(MoveFolder, AcrossFileSystemsCopiesAndDeletes) {
  TempTree target(kProject);
  const std::unique_ptr<TempTree> source = TreeElsewhere(target, kVersion);
  if (!source) GTEST_SKIP() << "no second file system in /dev/shm";
  const TempTree& tree = *source;
  ScriptedProgress progress;
  int failures = -1;
  EXPECT_EQ(MoveFolder(tree.Path("version"), target.Path("project"), progress,
                       &failures),
            kCopyDone);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(target.Describe("project"), kProjectAfterMove);
  EXPECT_EQ(target.Describe("outside"), "victim=untouched\n");
  EXPECT_EQ(tree.Describe("version"), "");
}

// Stop while a folder is copied across: the move ends there, and the
// folder stays whole in the source.
TEST(MoveFolder, StopDuringACopyAcrossKeepsTheSource) {
  TempTree target("project/\n");
  const std::unique_ptr<TempTree> source = TreeElsewhere(
      target, "version/tree/a=1\nversion/tree/b=2\nversion/tree/c=3\n");
  if (!source) GTEST_SKIP() << "no second file system in /dev/shm";
  const TempTree& tree = *source;
  ScriptedProgress progress;
  AllowStop(progress);
  progress.StopAfterFiles(1);
  EXPECT_EQ(MoveFolder(tree.Path("version"), target.Path("project"), progress),
            kCopyStopped);
  EXPECT_EQ(tree.Describe("version"), "tree/\ntree/a=1\ntree/b=2\ntree/c=3\n");
}

}  // namespace
}  // namespace ostrel
