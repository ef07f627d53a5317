/*
 * Tests UserConfigFolder, which names an ostrel folder under an absolute XDG_CONFIG_HOME, or else
 * under HOME/.config. It makes the folders it needs with mode 0700 and returns the path even when
 * it cannot make it. It also checks that ExecutablePath names this test program. The fixture gives
 * each test fresh home and config folders and points HOME at home.
 */
#include "platform/user_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// lstat keeps a link from passing as a folder. Only the permission bits are returned.
mode_t FolderMode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  EXPECT_TRUE(S_ISDIR(info.st_mode)) << path;
  return info.st_mode & 07777;
}

class UserConfigFolderTest : public ::testing::Test {
 protected:
  TempTree m_tree{"home/\nconfig/"};
  ScopedEnv m_home{"HOME", m_tree.Path("home")};
};

TEST_F(UserConfigFolderTest, AbsoluteXdgConfigHomeWins) {
  // A trailing slash on the value must not change the returned path.
  for (const std::string& value :
       {m_tree.Path("config"), m_tree.Path("config") + "/"}) {
    const ScopedEnv config("XDG_CONFIG_HOME", value);
    EXPECT_EQ(UserConfigFolder(), m_tree.Path("config/ostrel")) << value;
  }
  EXPECT_EQ(FolderMode(m_tree.Path("config/ostrel")), 0700u);
  // With XDG_CONFIG_HOME used, nothing is made under HOME.
  EXPECT_EQ(m_tree.Describe("home"), "");
}

TEST_F(UserConfigFolderTest, OtherwiseDotConfigInHomeIsMade) {
  for (const char* value :
       {static_cast<const char*>(nullptr), "", "relative/config"}) {
    const ScopedEnv config("XDG_CONFIG_HOME", value);
    EXPECT_EQ(UserConfigFolder(), m_tree.Path("home/.config/ostrel"))
        << (value ? value : "(unset)");
  }
  // Both the made .config and the ostrel folder inside it get mode 0700.
  EXPECT_EQ(FolderMode(m_tree.Path("home/.config")), 0700u);
  EXPECT_EQ(FolderMode(m_tree.Path("home/.config/ostrel")), 0700u);
  EXPECT_EQ(m_tree.Describe("config"), "");
}

TEST_F(UserConfigFolderTest, MissingParentsAreMadeAndExistingOnesKept) {
  // Setting 0755 first shows that an existing parent keeps its mode while the missing ones below
  // it are made.
  ASSERT_EQ(chmod(m_tree.Path("config").c_str(), 0755), 0);
  const ScopedEnv config("XDG_CONFIG_HOME", m_tree.Path("config/deeper/still"));
  EXPECT_EQ(UserConfigFolder(), m_tree.Path("config/deeper/still/ostrel"));
  EXPECT_EQ(FolderMode(m_tree.Path("config/deeper/still/ostrel")), 0700u);
  EXPECT_EQ(FolderMode(m_tree.Path("config")), 0755u);
}

// A folder that cannot be made still names where the registry would be.
TEST_F(UserConfigFolderTest, PathIsGivenEvenWhenItCannotBeMade) {
  // blocked is a file, so blocked/ostrel cannot be made as a folder.
  m_tree.Make("blocked=a file, not a folder");
  const ScopedEnv config("XDG_CONFIG_HOME", m_tree.Path("blocked"));
  EXPECT_EQ(UserConfigFolder(), m_tree.Path("blocked/ostrel"));
}

TEST(ExecutablePath, NamesTheRunningTestProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "ostrel_tests");
  EXPECT_EQ(access(path.c_str(), X_OK), 0);
}

}  // namespace
}  // namespace ostrel::platform
