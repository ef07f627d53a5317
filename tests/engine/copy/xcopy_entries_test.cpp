// What a copy keeps of the entries that are neither plain files nor links:
// FIFOs, sockets and devices; the modes and times of folders; and files
// written to while they were copied.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/silent_progress.h"
#include "engine/copy/xcopy.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::CopyLists;
using testing::ListsOf;
using testing::LoadHead;
using testing::TempTree;

class CopyEntriesTest : public ::testing::Test {
 protected:
  int Copy() {
    LoadHead(m_engine, m_config, "");
    return m_engine.CopyTree(m_tree.Path("project"), m_tree.Path("dst"),
                             m_progress, FS_RECURSE);
  }
  std::string Walked(std::vector<std::string> paths) const {
    return testing::InWalkOrder(m_tree, "project", std::move(paths));
  }
  struct stat StatusOf(const std::string& relative) const {
    struct stat info {};
    EXPECT_EQ(lstat(m_tree.Path(relative).c_str(), &info), 0) << relative;
    return info;
  }

  TempTree m_tree{"project/\ndst/"};
  TempTree m_config;
  CXCopy m_engine;
  CSilentProgress m_progress;
};

// A listening socket bound at `path`, closed at once: the socket file
// stays.
void MakeSocketFile(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(
      bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A FIFO (as git and build tools leave them) is made again with its mode
// and times and counts as copied; a socket or a device cannot be held by a
// copy and is listed as skipped. None of them is a failure.
TEST_F(CopyEntriesTest, FifosAreMadeAgainSocketsAndDevicesSkipped) {
  m_tree.Make("project/.git/config=x");
  const std::string fifo = m_tree.Path("project/.git/fsmonitor");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0640), 0);
  ASSERT_EQ(chmod(fifo.c_str(), 0640), 0);
  const timespec times[2] = {{1600000000, 0}, {1234567890, 42}};
  ASSERT_EQ(utimensat(AT_FDCWD, fifo.c_str(), times, 0), 0);
  MakeSocketFile(m_tree.Path("project/.git/s"));
  std::vector<std::string> skipped{".git/s"};
  if (geteuid() == 0) {
    ASSERT_EQ(mknod(m_tree.Path("project/null").c_str(), S_IFCHR | 0666,
                    makedev(1, 3)),
              0);
    skipped.push_back("null");
  }

  EXPECT_EQ(Copy(), kCopyDone);

  EXPECT_EQ(
      ListsOf(m_engine),
      (CopyLists{Walked({".git"}), Walked({".git/config", ".git/fsmonitor"}),
                 "", "", "", ""}));
  EXPECT_EQ(testing::Lines(m_engine.Result().skippedFiles), Walked(skipped));
  const struct stat copied = StatusOf("dst/.git/fsmonitor");
  EXPECT_TRUE(S_ISFIFO(copied.st_mode));
  EXPECT_EQ(copied.st_mode & 07777, 0640u);
  EXPECT_EQ(copied.st_mtim.tv_sec, 1234567890);
  EXPECT_EQ(copied.st_mtim.tv_nsec, 42);
  EXPECT_EQ(m_tree.Describe("dst"),
            ".git/\n.git/config=x\n.git/fsmonitor (special)\n");
}

// A folder's mode guards what is in it: a private folder stays private in
// the copy, and a read-only one is still filled before it becomes
// read-only. Each copied folder keeps its modification time too.
TEST_F(CopyEntriesTest, FoldersKeepTheirModesAndTimesWithTheirFilesInside) {
  struct Case {
    const char* folder;
    mode_t mode;
  };
  const Case cases[] = {{"private", 0700},        {"private/keys", 0700},
                        {"shared", 0755},         {"readonly", 0555},
                        {"readonly/inner", 0555}, {"group", 02770}};
  m_tree.Make(R"(
    project/private/keys/id=secret
    project/shared/a=1
    project/readonly/b=2
    project/readonly/inner/c=3
    project/group/d=4
  )");
  // Deepest first: a read-only folder takes no new mode below it.
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    const std::string path = m_tree.Path(std::string("project/") + c->folder);
    const timespec times[2] = {{1600000000, 0}, {1300000000, long(c->mode)}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ(chmod(path.c_str(), c->mode), 0);
  }

  EXPECT_EQ(Copy(), kCopyDone);

  EXPECT_EQ(m_engine.Result().FailureCount(), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const struct stat copied = StatusOf(std::string("dst/") + c.folder);
    EXPECT_EQ(copied.st_mode & 07777, c.mode);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1300000000);
    EXPECT_EQ(copied.st_mtim.tv_nsec, long(c.mode));
  }
  EXPECT_EQ(m_tree.Describe("dst"), m_tree.Describe("project"));
}

// A file written to while it is copied may be copied half old, half new:
// it is listed as changed, and stays included. A file left alone is not.
TEST_F(CopyEntriesTest, AFileChangedWhileCopiedIsListed) {
  m_tree.Make("project/calm.txt=quiet");
  const std::string busy = m_tree.Path("project/busy.bin");
  m_tree.Write("project/busy.bin", std::string(64 << 20, 'x'));
  std::atomic<bool> copying{true};
  // Moves the file's modification time on, as a writer would, until the
  // copy has ended.
  std::thread writer([&] {
    for (long tick = 1; copying.load(); ++tick) {
      const timespec times[2] = {{0, UTIME_OMIT}, {1500000000, tick % 1000000}};
      utimensat(AT_FDCWD, busy.c_str(), times, 0);
    }
  });
  const int result = Copy();
  copying = false;
  writer.join();

  EXPECT_EQ(result, kCopyDone);
  EXPECT_EQ(testing::Lines(m_engine.Result().changedFiles),
            Walked({"busy.bin"}));
  EXPECT_EQ(ListsOf(m_engine).includedFiles, Walked({"calm.txt", "busy.bin"}));
  EXPECT_EQ(m_tree.Read("dst/calm.txt"), "quiet");
}

}  // namespace
}  // namespace ostrel
