// What stands at the path of a settings file or the registry need not be a
// file: a FIFO, a device, or a link to one. Reading such a path must neither
// wait for a writer that never comes nor read without end, and a write must
// leave it as it is. Each case runs in a child process with a time limit and
// a memory ceiling, so a fault shows as a failed test, not a hung or
// exhausted machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/file_mode.h"
#include "platform/locked_file.h"
#include "platform/path_limit.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

constexpr auto kTimeLimit = std::chrono::seconds(5);
constexpr int kThrew = 100;  // the child's status when `body` threw
constexpr char kStatusKey[] =
    " (nullopt: did not end in time; 100: threw, out of memory)";
constexpr rlim_t kMemoryHeadroom = rlim_t{512} << 20;

// The child's address space as it stands, so the ceiling sits just above it
// whatever the build reserved up front (a sanitizer's shadow memory).
rlim_t CurrentAddressSpace() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Runs `body` in a forked child. Its exit status (kThrew when it threw,
// 128 + n when signal n ended it), or nullopt when it had not ended within
// the time limit and was killed.
std::optional<int> RunBounded(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit ceiling{CurrentAddressSpace() + kMemoryHeadroom,
                         CurrentAddressSpace() + kMemoryHeadroom};
    setrlimit(RLIMIT_AS, &ceiling);
    // Nothing may leave the child but its status: an escaping exception
    // would run the rest of the test suite in it.
    try {
      _exit(body());
    } catch (...) {
      _exit(kThrew);
    }
  }
  if (pid < 0) return 255;
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The kinds of thing a person or a stray command can leave at the path.
struct NonRegular {
  const char* name;
  const char* tree;  // TempTree description; "fifo" is made as a FIFO
};
constexpr NonRegular kNonRegulars[] = {
    {"a FIFO without a writer", ""},
    {"a link to a FIFO", "at -> fifo\n"},
    {"a link to /dev/zero", "at -> /dev/zero\n"},
};

class NonRegularFile : public ::testing::TestWithParam<NonRegular> {
 protected:
  NonRegularFile() {
    EXPECT_EQ(mkfifo(m_tree.Path("fifo").c_str(), 0644), 0);
    m_tree.Make(GetParam().tree);
  }
  std::string Path() const {
    return m_tree.Path(*GetParam().tree ? "at" : "fifo");
  }
  // What stands at the path, as lstat and stat see it: a write must change
  // neither.
  std::pair<mode_t, mode_t> Kind() const {
    struct stat own {
    }, target{};
    EXPECT_EQ(lstat(Path().c_str(), &own), 0);
    EXPECT_EQ(stat(Path().c_str(), &target), 0);
    return {own.st_mode & S_IFMT, target.st_mode & S_IFMT};
  }

  TempTree m_tree;
};

// Exit codes of the child: 0 when every step behaved, else the first step
// that did not.
TEST_P(NonRegularFile, ReadsFailAtOnceAndReadAsAnEmptyProfile) {
  const std::string path = Path();
  const auto status = RunBounded([&] {
    std::string content = "stale";
    if (!ReadTextFile(path, content)) return 1;
    if (!content.empty()) return 2;
    if (!GetProfileString(path, "Project Index", "Number", kPathBufferSize)
             .empty()) {
      return 3;
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << GetParam().name << kStatusKey;
}

TEST_P(NonRegularFile, WritesFailAndLeaveWhatStandsThere) {
  const std::string path = Path();
  const auto before = Kind();
  const auto status = RunBounded([&] {
    if (WriteProfileString(path, "Project Index", "Number", "1")) return 1;
    if (!ReplaceTextFile(path, "x\n")) return 2;
    const auto untouched = [](const std::string&) {
      return std::optional<std::string>();
    };
    if (!ModifyLockedFile(path, untouched, IfMissing::Skip)) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << GetParam().name << kStatusKey;
  EXPECT_EQ(Kind(), before);
  EXPECT_FALSE(IsRegularFile(path));
}

INSTANTIATE_TEST_SUITE_P(AtThePath, NonRegularFile,
                         ::testing::ValuesIn(kNonRegulars),
                         [](const auto& info) {
                           return std::to_string(info.index);
                         });

// No file the system keeps comes near the cap; one beyond it is not read
// at all, so a stray huge file cannot take the memory with it.
TEST(NonRegularFile, ARegularFileBeyondTheSizeCapIsUnreadable) {
  TempTree tree("big.ini\nfull.ini\n");
  const auto sizeTo = [&](const char* name, std::size_t size) {
    ASSERT_EQ(truncate(tree.Path(name).c_str(), static_cast<off_t>(size)), 0)
        << name;
  };
  sizeTo("full.ini", kMaxReadFileSize);
  sizeTo("big.ini", kMaxReadFileSize + 1);
  std::string content;
  EXPECT_FALSE(ReadTextFile(tree.Path("full.ini"), content));
  EXPECT_EQ(content.size(), kMaxReadFileSize);
  EXPECT_EQ(ReadTextFile(tree.Path("big.ini"), content),
            std::errc::file_too_large);
  EXPECT_TRUE(content.empty()) << content.size() << " bytes read";
}

}  // namespace
}  // namespace ostrel::platform
