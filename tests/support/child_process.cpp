/*
 * Runs a test's helper program with posix_spawn and follows it until it ends. The constructor
 * builds argv and an edited copy of the environment, reads stdin from /dev/null, sends stdout and
 * stderr to files named after the stem, and keeps the pid. WaitForStdout and WaitForExit poll
 * every 10 ms, calling Reap without blocking. Once Reap has stored the exit status, these waits
 * and the destructor no longer call waitpid for it. The destructor kills and reaps a child whose
 * end was never seen.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace ostrel::testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Copies each inherited entry whose name is not being changed, then appends the changed names that
// have a value. A nullopt name is therefore dropped rather than added.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (changes.count(text.substr(0, text.find('='))) == 0) {
      entries.push_back(text);
    }
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers point into the strings of `texts`, so those strings must outlive the spawn and stay
// unchanged until it. The closing null is the end marker that argv and envp need.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program,
                           const std::vector<std::string>& arguments,
                           const EnvironmentChanges& environment,
                           const std::string& outputStem)
    : m_strStem(outputStem) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = ChangedEnvironment(environment);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envpPointers = Pointers(envp);

  const std::string out = outputStem + ".out";
  const std::string err = outputStem + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error = posix_spawn(&m_nPid, program.c_str(), &actions, nullptr,
                                argvPointers.data(), envpPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    // With a pid of -1, Reap reports the child as ended and the destructor does nothing, so waits
    // return at once.
    m_nPid = -1;
    ADD_FAILURE() << "cannot start " << program << ": " << strerror(error);
  }
}

ChildProcess::~ChildProcess() {
  if (m_nPid > 0 && !m_exitStatus) {
    kill(m_nPid, SIGKILL);
    Reap(true);
  }
}

std::string ChildProcess::Stdout() const {
  return ReadWhole(m_strStem + ".out");
}

std::string ChildProcess::Stderr() const {
  return ReadWhole(m_strStem + ".err");
}

bool ChildProcess::WaitForStdout(std::string_view text,
                                 std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Read before checking for the end, so a last line is never missed.
    const bool ended = m_exitStatus.has_value() || Reap(false);
    if (Stdout().find(text) != std::string::npos) return true;
    if (ended || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> ChildProcess::WaitForExit(
    std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!m_exitStatus && !Reap(false) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(kPollInterval);
  }
  return m_exitStatus;
}

// True once the child has ended (its status is then in m_exitStatus).
bool ChildProcess::Reap(bool block) {
  // A child that never started counts as ended, but m_exitStatus stays empty, so WaitForExit gives
  // nullopt for it.
  if (m_nPid <= 0) return true;
  int status = 0;
  const pid_t done = waitpid(m_nPid, &status, block ? 0 : WNOHANG);
  if (done != m_nPid) return false;
  // A child killed by SIGKILL (9) is stored as 128 + 9 = 137.
  m_exitStatus =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

}  // namespace ostrel::testing
