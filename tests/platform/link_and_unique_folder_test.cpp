/*
 * Tests ReadLink, ReplaceLink and CreateUniqueFolder against temporary trees. ReadLink must return
 * a link's text verbatim and leave its output untouched when the path is no link. ReplaceLink must
 * change only a link, keep its modification time, and refuse files, folders and missing paths
 * without altering the tree. CreateUniqueFolder must produce distinct, empty, owner-only folders
 * named by a prefix plus six characters, and must leave both output and tree alone when it fails.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

// lstat reports on the link itself. A failure is recorded, and the zeroed struct is still
// returned.
struct stat LinkStatus(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(ReadLinkTest, GivesTheTextAsWritten) {
  // 300 + 1 + 300 = 601 characters in all.
  const std::string longTarget =
      std::string(300, 'x') + "/" + std::string(300, 'y');
  const struct {
    const char* label;
    std::string target;
  } cases[] = {
      {"relative", "sub/a.txt"},
      {"climbing", "../../a.txt"},
      {"absolute", "/etc/hostname"},
      {"dangling", "nowhere"},
      {"longer than a first guess", longTarget},
      {"blank and quote", "a \"b\""},
  };
  TempTree tree;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string link = tree.Path(c.label);
    // Each label doubles as the link's file name in the tree.
    ASSERT_EQ(symlink(c.target.c_str(), link.c_str()), 0);
    // Pre-filled so the test shows the text is replaced rather than appended.
    std::string read = "old";
    EXPECT_FALSE(ReadLink(link, read));
    EXPECT_EQ(read, c.target);
  }
}

TEST(ReadLinkTest, FailsForWhatIsNoLink) {
  TempTree tree("file=x\nfolder/\n");
  for (const char* name : {"file", "folder", "missing"}) {
    SCOPED_TRACE(name);
    std::string read = "kept";
    EXPECT_TRUE(ReadLink(tree.Path(name), read));
    // On failure the output keeps its old value.
    EXPECT_EQ(read, "kept");
  }
}

// The link itself changes, not what it pointed to, and nothing of the
// replacement is left beside it.
TEST(ReplaceLinkTest, ReplacesTheLinkAndOnlyTheLink) {
  TempTree tree("dir/to-sub -> sub\ndir/sub/inner.txt=i\ndir/other=o\n");
  // Afterwards sub and its file are as they were, and dir holds no extra entry.
  EXPECT_FALSE(ReplaceLink(tree.Path("dir/to-sub"), "/elsewhere/x"));
  EXPECT_EQ(tree.Describe("dir"),
            "other=o\n"
            "sub/\n"
            "sub/inner.txt=i\n"
            "to-sub -> /elsewhere/x\n");
}

// The copy carries a link's times on, so the rewritten link keeps them.
TEST(ReplaceLinkTest, KeepsTheModificationTime) {
  TempTree tree("ln -> old\n");
  const std::string link = tree.Path("ln");
  // Index 1 is the modification time, whose 123 nanoseconds must survive the rewrite.
  const timespec times[2] = {{1500000000, 0}, {1600000000, 123}};
  ASSERT_EQ(utimensat(AT_FDCWD, link.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  ASSERT_FALSE(ReplaceLink(link, "new"));
  const struct stat info = LinkStatus(link);
  EXPECT_EQ(info.st_mtim.tv_sec, 1600000000);
  EXPECT_EQ(info.st_mtim.tv_nsec, 123);
}

// Only a link is replaced: a file or folder of that name is someone's data.
TEST(ReplaceLinkTest, RefusesWhatIsNoLink) {
  TempTree tree("dir/file=x\ndir/folder/in=y\n");
  const std::string before = tree.Describe("dir");
  for (const char* name : {"file", "folder", "missing"}) {
    SCOPED_TRACE(name);
    // Each call returns an error, and the description afterwards must match the one taken before.
    EXPECT_TRUE(ReplaceLink(tree.Path("dir/") + name, "target"));
  }
  EXPECT_EQ(tree.Describe("dir"), before);
}

TEST(CreateUniqueFolderTest, MakesAPrivateEmptyFolderOfTheGivenPrefix) {
  TempTree tree("old/");
  std::string first;
  std::string second;
  ASSERT_FALSE(CreateUniqueFolder(tree.Path("stage-"), first));
  ASSERT_FALSE(CreateUniqueFolder(tree.Path("stage-"), second));
  EXPECT_NE(first, second);
  for (const std::string& folder : {first, second}) {
    SCOPED_TRACE(folder);
    const std::string prefix = tree.Path("stage-");
    // The prefix plus exactly six characters.
    ASSERT_EQ(folder.size(), prefix.size() + 6);
    EXPECT_EQ(folder.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(IsDirectoryEmpty(folder));
    // The folder is real, not a link, and has mode 0700 with no extra bits.
    EXPECT_FALSE(IsLink(folder));
    EXPECT_EQ(LinkStatus(folder).st_mode & 07777, 0700u);
  }
}

TEST(CreateUniqueFolderTest, FailsWhereNoFolderCanBeMade) {
  TempTree tree("file=x\n");
  // In one case the parent is a file, in the other it is missing.
  for (const char* prefix : {"file/stage-", "missing/stage-"}) {
    SCOPED_TRACE(prefix);
    std::string folder = "kept";
    EXPECT_TRUE(CreateUniqueFolder(tree.Path(prefix), folder));
    EXPECT_EQ(folder, "kept");
  }
  // No stray folder is left in the tree.
  EXPECT_EQ(tree.Describe(), "file=x\n");
}

}  // namespace
}  // namespace ostrel::platform
