/*
 * Checks RenameEntry on small trees that TempTree builds fresh for each case. It covers which
 * replacements it makes, which it refuses with a given std::errc while leaving the tree as it was,
 * and that a move to another file system answers cross_device_link. RenameEntry returns an error
 * value that is empty on success. Outcomes are compared through TempTree::Describe text, in the
 * same notation the trees are built from: name=content, name -> target, and a trailing slash for
 * folders.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// What takes the place of what, and what stays untouched: a link at the
// target is replaced as the link, never written through.
TEST(RenameEntryTest, ReplacesFilesLinksAndEmptyFolders) {
  // Each case names a source and a target below the tree root and gives the expected Describe text
  // of "t" afterwards. For example, "file over a link to a file" turns t/ln into a plain file
  // holding f.
  const struct {
    const char* label;
    const char* from;
    const char* to;
    const char* after;  // the tree below "t" afterwards
  } cases[] = {
      {"file to a free name", "file", "t/new",
       "dangling -> nowhere\nempty/\nln -> ../outside/x\nnew=f\nold=old\n"},
      {"file over a file", "file", "t/old",
       "dangling -> nowhere\nempty/\nln -> ../outside/x\nold=f\n"},
      {"file over a link to a file", "file", "t/ln",
       "dangling -> nowhere\nempty/\nln=f\nold=old\n"},
      {"link over a file", "link", "t/old",
       "dangling -> nowhere\nempty/\nln -> ../outside/x\n"
       "old -> ../outside/x\n"},
      {"link over a dangling link", "link", "t/dangling",
       "dangling -> ../outside/x\nempty/\nln -> ../outside/x\nold=old\n"},
      {"folder over an empty folder", "folder", "t/empty",
       "dangling -> nowhere\nempty/\nempty/in=i\nln -> ../outside/x\n"
       "old=old\n"},
  };
  // Every case gets its own tree, since each rename changes it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // outside/x is the target that t/ln reaches, so a rename that wrote through the link would
    // change outside/x. Seen from the top level, link's ../outside/x points above the root, so
    // that source is dangling before the move.
    TempTree tree(R"(
      file=f
      link -> ../outside/x
      folder/in=i
      outside/x=outside
      t/old=old
      t/ln -> ../outside/x
      t/empty/
      t/dangling -> nowhere
    )");
    ASSERT_FALSE(RenameEntry(tree.Path(c.from), tree.Path(c.to)));
    // IsLink is checked besides PathExists so that a dangling link left at the source would still
    // count as left behind.
    EXPECT_FALSE(PathExists(tree.Path(c.from)) || IsLink(tree.Path(c.from)));
    EXPECT_EQ(tree.Describe("t"), c.after);
    // outside/x keeps its content in every case, which shows no link at the target was followed.
    EXPECT_EQ(tree.Describe("outside"), "x=outside\n");
  }
}

TEST(RenameEntryTest, RefusesWhatWouldLoseOrMixEntries) {
  const struct {
    const char* label;
    const char* from;
    const char* to;
    std::errc expected;
  } cases[] = {
      {"folder over a folder with entries", "folder", "full",
       std::errc::directory_not_empty},
      {"folder over a file", "folder", "file", std::errc::not_a_directory},
      {"file over a folder", "file", "full", std::errc::is_a_directory},
      {"missing source", "missing", "new",
       std::errc::no_such_file_or_directory},
      {"below a file", "file", "file/new", std::errc::not_a_directory},
  };
  // full/keep makes "full" a folder with entries, which makes "folder over a folder with entries"
  // fail with directory_not_empty.
  const char* const description = "file=f\nfolder/in=i\nfull/keep=k\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempTree tree(description);
    const std::string before = tree.Describe();
    EXPECT_EQ(RenameEntry(tree.Path(c.from), tree.Path(c.to)), c.expected);
    // A refused rename must leave every entry as it was, compared with the snapshot taken before.
    EXPECT_EQ(tree.Describe(), before);
  }
}

// The move engine copies instead when told so; the answer must be EXDEV.
TEST(RenameEntryTest, AnotherFileSystemIsCrossDevice) {
  if (!IsDirectory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  TempTree here("file=f\n");
  // The second TempTree is made under /dev/shm by pointing TMPDIR there while it is built.
  const ScopedEnv shm("TMPDIR", "/dev/shm");
  TempTree there;
  struct stat a {};
  struct stat b {};
  ASSERT_EQ(stat(here.Root().c_str(), &a), 0);
  ASSERT_EQ(stat(there.Root().c_str(), &b), 0);
  // Equal st_dev means both roots share one file system, so no cross-device move can be tried.
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "one file system";
  EXPECT_EQ(RenameEntry(here.Path("file"), there.Path("file")),
            std::errc::cross_device_link);
  EXPECT_EQ(here.Describe(), "file=f\n");
  // On the refusal nothing is moved or copied: the source stays and the target folder stays empty.
  EXPECT_EQ(there.Describe(), "");
}

}  // namespace
}  // namespace ostrel::platform
