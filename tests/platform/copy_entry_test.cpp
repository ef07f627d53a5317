// CopyEntry: the copy of one entry between two open folders, and which side
// a failure is blamed on (the walk goes on past the source's, and stops at
// the destination's).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <system_error>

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

}  // namespace
}  // namespace ostrel::platform
