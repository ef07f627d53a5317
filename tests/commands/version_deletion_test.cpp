#include "commands/version_deletion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::TempTree;

// What stands at a listed version's name decides: only a version of the
// project's format goes; everything else stays and the deletion fails.
// "elsewhere/" beside the backup folder shows that no link is followed.
TEST(DeleteListedVersionTest, DeletesOnlyAVersionOfTheProjectsFormat) {
  struct Case {
    const char* what;
    const char* format;
    const char* standing;  // what stands in "bak/", as TempTree makes it
    bool deleted;
  };
  const Case cases[] = {
      {"a folder", "Folders", "bak/v/sub/data.txt=x", true},
      {"an empty folder", "Folders", "bak/v/", true},
      {"nothing", "Folders", "", false},
      {"a file where a folder belongs", "Folders", "bak/v=mine", false},
      {"a link to a folder", "Folders", "bak/v -> ../elsewhere", false},
      {"a link to nothing", "Folders", "bak/v -> ../gone", false},
      {"a 7-Zip archive", "7-Zip", "bak/v.7z=a", true},
      {"a WinRAR archive", "WinRAR", "bak/v.rar=a", true},
      {"an unknown format's file", "Tar", "bak/vTar=a", true},
      {"no archive", "7-Zip", "", false},
      {"the other format's archive", "7-Zip", "bak/v.rar=a", false},
      {"a folder where an archive belongs", "7-Zip", "bak/v.7z/f=x", false},
      {"a link to a file", "7-Zip", "bak/v.7z -> ../elsewhere/kept.txt", false},
      {"a link to a folder as archive", "WinRAR", "bak/v.rar -> ../elsewhere",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree("bak/\nelsewhere/kept.txt=k");
    tree.Make(c.standing);
    const std::string before = tree.Describe();

    EXPECT_EQ(DeleteListedVersion(tree.Path("bak") + "/", "v", c.format),
              c.deleted);

    const std::string left = tree.Describe();
    if (c.deleted) {
      EXPECT_EQ(left, "bak/\nelsewhere/\nelsewhere/kept.txt=k\n");
    } else {
      EXPECT_EQ(left, before);
    }
  }
}

}  // namespace
}  // namespace ostrel
