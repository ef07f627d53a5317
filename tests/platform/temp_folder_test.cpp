/*
 * Checks that TemporaryFolder takes an absolute TMPDIR with trailing slashes trimmed, keeping a
 * lone "/". A relative, empty or unset value falls back to /tmp.
 */
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace ostrel::platform {
namespace {

TEST(TemporaryFolderTest, TakesAnAbsoluteTmpdirElseTmp) {
  const struct {
    const char* tmpdir;  // null: unset
    const char* expected;
  } cases[] = {
      {"/var/scratch", "/var/scratch"},
      {"/var/scratch//", "/var/scratch"},
      {"/", "/"},
      {"scratch", "/tmp"},  // relative: would follow the working folder
      {"", "/tmp"},
      {nullptr, "/tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpdir ? c.tmpdir : "(unset)");
    testing::ScopedEnv env("TMPDIR", c.tmpdir);
    EXPECT_EQ(TemporaryFolder(), c.expected);
  }
}

}  // namespace
}  // namespace ostrel::platform
