/*
 * Tests InstanceLock, RuntimeFolder and PrivateFolder. Each fixture test points XDG_RUNTIME_DIR at
 * a fresh folder, and checks exclusion by running a helper probe whose exit code says whether it
 * got the named lock. The tests require that a held name shuts out other processes and a second
 * Acquire in the same process until it is released. A lock file that cannot be used must still
 * yield a non-null lock. PrivateFolder must return a folder only when it is a real folder with no
 * group or other access, and "" otherwise.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/private_folder.h"
#include "platform/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

// OSTREL_TEST_HELPERS_DIR is a string macro, joined to the probe's name by literal concatenation.
const std::string kProbe = OSTREL_TEST_HELPERS_DIR "/instance_probe";

// Every test gets its own runtime folder, so none touches the real one.
class InstanceLockTest : public ::testing::Test {
 protected:
  // Declared before m_runtime, so the tree exists when its path is read and is destroyed only
  // after the variable is put back.
  TempTree m_tree{"run/"};
  ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_tree.Path("run")};

  // 0: the other process took the lock; 3: it found it held.
  int LockFromOtherProcess(const std::string& name) {
    // Only the exit code is used, and no input is given to the probe.
    return RunProcess({kProbe, "lock", name}, {}).exitCode;
  }
};

TEST_F(InstanceLockTest, HeldLockShutsOutOtherProcessesUntilReleased) {
  auto lock = InstanceLock::Acquire("Visual.Lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(LockFromOtherProcess("Visual.Lock"), 3);
  // Locks are per name.
  EXPECT_EQ(LockFromOtherProcess("Command.Lock"), 0);  // other names are free
  lock.reset();
  EXPECT_EQ(LockFromOtherProcess("Visual.Lock"), 0);
}

TEST_F(InstanceLockTest, SecondAcquireInTheSameProcessFails) {
  auto first = InstanceLock::Acquire("Lock");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(InstanceLock::Acquire("Lock"), nullptr);
  EXPECT_NE(InstanceLock::Acquire("Other"), nullptr);
  first.reset();
  EXPECT_NE(InstanceLock::Acquire("Lock"), nullptr);
}

TEST_F(InstanceLockTest, LockFileIsPrivateAndOutlivesTheLock) {
  // The returned lock is dropped at once, yet the file must remain afterwards.
  InstanceLock::Acquire("Lock");
  struct stat info {};
  ASSERT_EQ(lstat(m_tree.Path("run/Lock").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// When no lock can be made, every start runs as the first one rather than
// none running at all; and a link planted at the lock's name is not followed.
TEST_F(InstanceLockTest, UnusableLockFileHoldsNothing) {
  m_tree.Make("run/Folder/\nrun/Planted -> ../victim");
  EXPECT_NE(InstanceLock::Acquire("Folder"), nullptr);
  auto planted = InstanceLock::Acquire("Planted");
  EXPECT_NE(planted, nullptr);
  // Both Acquire calls on Planted succeed while the first lock is still held, so nothing is locked
  // through the link. The final description shows that no victim file was created.
  EXPECT_NE(InstanceLock::Acquire("Planted"), nullptr);
  EXPECT_EQ(m_tree.Describe(), "run/\nrun/Folder/\nrun/Planted -> ../victim\n");
}

TEST_F(InstanceLockTest, RuntimeFolderIsXdgRuntimeDirWhenUsable) {
  EXPECT_EQ(RuntimeFolder(), m_tree.Path("run"));
  {
    // A trailing slash is dropped from the result.
    const ScopedEnv slash("XDG_RUNTIME_DIR", m_tree.Path("run") + "/");
    EXPECT_EQ(RuntimeFolder(), m_tree.Path("run"));
  }
  const std::string fallback = "/tmp/ostrel-" + std::to_string(geteuid());
  for (const std::string& unusable :
       {std::string("run"), m_tree.Path("missing"), std::string()}) {
    const ScopedEnv other("XDG_RUNTIME_DIR", unusable);
    const std::string folder = RuntimeFolder();
    EXPECT_TRUE(folder.empty() || folder == fallback)
        << unusable << " gave " << folder;
  }
}

TEST(PrivateFolder, MakesAMissingFolderPrivate) {
  TempTree tree;
  const std::string folder = tree.Path("new");
  EXPECT_EQ(PrivateFolder(folder), folder);
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PrivateFolder, RefusesWhatOthersCouldHaveMadeOrEnter) {
  TempTree tree("open/\ngroup/\nfile=x\nreal/\nlink -> real");
  ASSERT_EQ(chmod(tree.Path("open").c_str(), 0777), 0);
  ASSERT_EQ(chmod(tree.Path("group").c_str(), 0710), 0);
  ASSERT_EQ(chmod(tree.Path("real").c_str(), 0700), 0);
  // open is world-writable, group allows group search (0710), file is no folder, and link is
  // refused even though it points at a 0700 folder.
  for (const char* name : {"open", "group", "file", "link"})
    EXPECT_EQ(PrivateFolder(tree.Path(name)), "") << name;
  EXPECT_EQ(PrivateFolder(tree.Path("real")), tree.Path("real"));
  // Only the last level is ever made, so a missing parent gives "".
  EXPECT_EQ(PrivateFolder(tree.Path("missing/below")), "");
}

TEST(PrivateFolder, RefusesSomeoneElsesFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  TempTree tree("theirs/");
  ASSERT_EQ(chmod(tree.Path("theirs").c_str(), 0700), 0);
  // Owner and group become 65534, which differ from root's.
  ASSERT_EQ(chown(tree.Path("theirs").c_str(), 65534, 65534), 0);
  EXPECT_EQ(PrivateFolder(tree.Path("theirs")), "");
}

}  // namespace
}  // namespace ostrel::platform
