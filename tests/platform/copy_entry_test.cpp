// CopyEntry: the copy of one entry between two open folders, and which side
// a failure is blamed on (the walk goes on past the source's, and stops at
// the destination's).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/open_folder.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

TEST(CopyEntry, SaysWhichSideFailedAndLeavesTheTargetAsItWas) {
  struct Case {
    const char* tree;  // below "from/" and "into/"
    EntryKind kind;
    bool replace;
    std::errc error;  // std::errc{} for a copy that worked
    CopySide side;
    const char* into;  // the destination afterwards
  };
  const std::errc done{};
  const Case cases[] = {
      {"from/x=new\ninto/", EntryKind::File, false, done, CopySide::Source,
       "x=new\n"},
      {"from/", EntryKind::File, false, std::errc::no_such_file_or_directory,
       CopySide::Source, ""},
      {"from/x=new\ninto/x=old", EntryKind::File, false, std::errc::file_exists,
       CopySide::Destination, "x=old\n"},
      {"from/x=new\ninto/x=old", EntryKind::File, true, done, CopySide::Source,
       "x=new\n"},
      {"from/x -> a\ninto/x=old", EntryKind::Link, true, done, CopySide::Source,
       "x -> a\n"},
      {"from/x=new\ninto/x/inner=1", EntryKind::File, true,
       std::errc::is_a_directory, CopySide::Destination, "x/\nx/inner=1\n"},
      {"from/x=not a fifo\ninto/", EntryKind::Other, false,
       std::errc::operation_not_supported, CopySide::Source, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tree) + (c.replace ? " replacing" : ""));
    TempTree tree(c.tree);
    tree.Make("into/");
    std::unique_ptr<COpenFolder> from;
    std::unique_ptr<COpenFolder> into;
    ASSERT_FALSE(COpenFolder::OpenRoot(tree.Path("from"), from));
    ASSERT_FALSE(COpenFolder::OpenRoot(tree.Path("into"), into));

    const EntryCopy copy = CopyEntry(*from, *into, "x", c.kind, c.replace);

    if (c.error == done) {
      EXPECT_FALSE(copy.error) << copy.error.message();
    } else {
      EXPECT_EQ(copy.error, c.error) << copy.error.message();
      EXPECT_EQ(copy.side, c.side);
    }
    EXPECT_FALSE(copy.changed);
    EXPECT_EQ(tree.Describe("into"), c.into);
  }
}

// Below a root, a link in the place of a folder is never followed.
TEST(OpenFolder, OpensChildrenWithoutFollowingLinks) {
  TempTree tree("root/real/\nroot/link -> real\nroot/file=1\nvia -> root");
  std::unique_ptr<COpenFolder> root;
  // A root is opened as named, through a link too.
  ASSERT_FALSE(COpenFolder::OpenRoot(tree.Path("via"), root));
  std::unique_ptr<COpenFolder> child;
  EXPECT_FALSE(root->OpenChild("real", child));
  for (const char* name : {"link", "file", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(root->OpenChild(name, child));
  }
  FolderIdentity viaLink;
  ASSERT_FALSE(IdentityOfFolder(tree.Path("via/real"), viaLink));
  FolderIdentity byName;
  ASSERT_FALSE(root->ChildIdentity("real", byName));
  EXPECT_EQ(viaLink, byName);
  EXPECT_TRUE(root->ChildIdentity("link", byName));
}

// What a copy told its watch.
class WatchRecord final : public CopyWatch {
 public:
  void Began(std::uint64_t size) override { began.push_back(size); }
  void Moved(std::uint64_t bytes) override { moved.push_back(bytes); }
  std::vector<std::uint64_t> began;
  std::vector<std::uint64_t> moved;
};

// A large file is heard of a few megabytes at a time, never per small block
// and never in one lump at the end, so a view can show how far it is.
TEST(CopyEntry, TellsAWatchTheSizeThenEachFewMegabytesCopied) {
  constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
  constexpr std::uint64_t kLarge = 40 * kMiB + 3;
  const struct {
    const char* name;
    std::uint64_t size;
    std::size_t fewestTellings;
  } files[] = {{"big", kLarge, 5}, {"small", 3, 1}};
  for (const bool replace : {false, true}) {
    TempTree tree("from/small=abc\nfrom/big\ninto/");
    // Mostly a hole, so the test writes little.
    ASSERT_EQ(truncate(tree.Path("from/big").c_str(), off_t(kLarge - 3)), 0);
    std::FILE* big = std::fopen(tree.Path("from/big").c_str(), "ab");
    ASSERT_NE(big, nullptr);
    EXPECT_GE(std::fputs("end", big), 0);
    ASSERT_EQ(std::fclose(big), 0);
    if (replace) tree.Make("into/big=old\ninto/small=old");
    std::unique_ptr<COpenFolder> from;
    std::unique_ptr<COpenFolder> into;
    ASSERT_FALSE(COpenFolder::OpenRoot(tree.Path("from"), from));
    ASSERT_FALSE(COpenFolder::OpenRoot(tree.Path("into"), into));
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.name) + (replace ? " replacing" : ""));
      WatchRecord watch;
      const EntryCopy copy =
          CopyEntry(*from, *into, file.name, EntryKind::File, replace, &watch);
      ASSERT_FALSE(copy.error) << copy.error.message();
      ASSERT_FALSE(watch.began.empty());
      EXPECT_EQ(watch.began.back(), file.size);
      std::uint64_t total = 0;
      for (const std::uint64_t bytes : watch.moved) {
        EXPECT_LE(bytes, 8 * kMiB);
        total += bytes;
      }
      EXPECT_EQ(total, file.size);
      EXPECT_GE(watch.moved.size(), file.fewestTellings);
      struct stat copied;
      ASSERT_EQ(stat(tree.Path("into").append("/").append(file.name).c_str(),
                     &copied),
                0);
      EXPECT_EQ(std::uint64_t(copied.st_size), file.size);
    }
    EXPECT_EQ(tree.Read("into/small"), "abc");
  }
}

}  // namespace
}  // namespace ostrel::platform
