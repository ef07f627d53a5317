// A destination that fails ends the copy: full, or read-only. Each case
// copies into a small file system of its own, which takes root to mount;
// without it the test is skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/silent_progress.h"
#include "engine/copy/folder_tree.h"
#include "engine/copy/xcopy.h"
#include "platform/file_system.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::LoadHead;
using testing::SmallFileSystem;
using testing::TempTree;

// A project of small files in several folders around one file larger than
// the whole destination.
constexpr const char* kProject = R"(
  project/a/1=one
  project/a/2=two
  project/b/c/3=three
  project/top=top
  mnt/
)";

TEST(CopyTreeDestination, AFailingDestinationEndsTheCopyAndItIsDeleted) {
  struct Case {
    const char* name;
    bool readOnly;
    std::errc error;
  };
  const Case cases[] = {{"full", false, std::errc::no_space_on_device},
                        {"read-only", true, std::errc::read_only_file_system}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree(kProject);
    tree.Write("project/b/large", std::string(3 << 20, 'L'));
    SmallFileSystem destination(tree.Path("mnt"));
    if (!destination.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    tree.Make("mnt/version/");
    if (c.readOnly) {
      ASSERT_TRUE(destination.MakeReadOnly());
    }

    TempTree config;
    CXCopy engine;
    LoadHead(engine, config, "");
    CSilentProgress progress;
    EXPECT_EQ(RunCopy(engine, tree.Path("project"), tree.Path("mnt/version"),
                      progress, FS_RECURSE),
              kCopyDestinationFailed);

    EXPECT_EQ(engine.Result().destinationError, c.error);
    EXPECT_GE(engine.Result().FailureCount(), 1u);
    // No half version is left where there was room to delete it.
    if (!c.readOnly) {
      EXPECT_FALSE(platform::PathExists(tree.Path("mnt/version")));
      tree.Make("mnt/version/");
    }
    // The plain copy says the same, and counts it as a failure.
    int failures = 0;
    EXPECT_EQ(CopyFolder(tree.Path("project"), tree.Path("mnt/version"),
                         progress, &failures),
              kCopyDestinationFailed);
    EXPECT_GE(failures, 1);
  }
}

}  // namespace
}  // namespace ostrel
