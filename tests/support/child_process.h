// A program that a test starts and watches: its stdout and stderr go to files
// so the test can wait for a line, its environment is ours with the given
// changes, and it is killed and reaped if the test ends while it runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::testing {

// Variable name → new value; nullopt removes the variable.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

class ChildProcess {
 public:
  // Starts `program` with `arguments` (argv[1...]) and stdin from /dev/null;
  // its output goes to `outputStem` + ".out" and ".err". Fails the test (and
  // runs nothing) when it cannot start.
  ChildProcess(const std::string& program,
               const std::vector<std::string>& arguments,
               const EnvironmentChanges& environment,
               const std::string& outputStem);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  std::string Stdout() const;
  std::string Stderr() const;

  // Polls until stdout holds `text`; false when the time runs out or the
  // program ends without printing it.
  bool WaitForStdout(std::string_view text, std::chrono::milliseconds timeout =
                                                std::chrono::seconds(10));
  // The exit status (128 + n when killed by signal n), or nullopt when it
  // still runs after `timeout`.
  std::optional<int> WaitForExit(
      std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  bool Reap(bool block);

  std::string m_strStem;
  pid_t m_nPid = -1;
  std::optional<int> m_exitStatus;
};

// How long tests wait for a child before they give up: generous, since a
// loaded machine under the sanitizers can be slow, but every wait polls.
inline constexpr std::chrono::seconds kChildTimeout{15};

}  // namespace ostrel::testing
