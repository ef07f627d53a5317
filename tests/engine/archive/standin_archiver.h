// Stand-in archivers for the tests of running one: shell scripts in a
// temporary tree that no other user can change (the run refuses programs in
// folders such as /tmp), and a look at whether a process still lives.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// The tree lies in the build folder: only its owner writes there, and
// every folder above it is as safe as the build itself.
class TrustedTreeTest : public ::testing::Test {
 protected:
  // A program of our own, written as a shell script; its path.
  std::string Script(const std::string& name, const std::string& body) {
    m_tree.Write(name, "#!/bin/sh\n" + body + "\n");
    EXPECT_EQ(chmod(m_tree.Path(name).c_str(), 0755), 0);
    return m_tree.Path(name);
  }

  ScopedEnv m_tempFolder{"TMPDIR", OSTREL_TEST_HELPERS_DIR};
  TempTree m_tree;
};

// Whether the process has ended: gone, or a zombie nobody reaped yet.
inline bool ProcessEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() &&
         line[close + 2] == 'Z';
}

// Whether any process of the group `group` still runs (zombies aside).
inline bool GroupAlive(pid_t group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    pid_t processGroup = 0;
    if (fields >> state >> parent >> processGroup && processGroup == group &&
        state != 'Z')
      return true;
  }
  return false;
}

// Waits up to `timeout` for the process to end.
inline bool WaitUntilEnded(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ProcessEnded(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The number a stand-in wrote into `path` once it started; 0 when none came
// within `timeout`.
inline pid_t WaitForPidFile(const std::string& path,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Only a whole line counts: the script may be writing it right now.
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

}  // namespace ostrel::testing
