// Starting a child process for the platform layer (RunProcess, the desktop
// opener): an argument vector, never a shell; stdin from /dev/null; none of
// our descriptors beyond stdout and stderr; signal handling back to defaults.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace ostrel::platform {

struct SpawnOptions {
  std::string workingFolder;   // empty: ours
  int workingFolderFd = -1;    // when set: this folder, not workingFolder
  bool discardOutput = false;  // stdout and stderr to /dev/null
  int outputFd = -1;           // when set: stdout here, stderr to /dev/null
  bool newSession = false;     // detached from our terminal and session
  // A process group of its own (its id is the child's pid), so the child
  // and whatever it starts can be signalled as one.
  bool ownProcessGroup = false;
  // SIGKILL to the child when the thread that started it ends, our whole
  // process with it (kill -9 included). Only for a thread that waits for
  // the child: the signal comes when that thread ends.
  bool dieWithUs = false;
  // "NAME=value" entries the child gets on top of our environment, each
  // replacing ours of the same name (TZ=UTC0 for a child whose printed
  // times must not depend on where we are).
  std::vector<std::string> environment;
};

// Starts `program` (a path; see ResolveProgram) with `argv`. A failed exec
// or a failed change of folder is reported as the result here, so a
// program that cannot be run is an error and never a child that exits 127.
std::error_code SpawnChild(const std::string& program,
                           const std::vector<std::string>& argv,
                           const SpawnOptions& options, pid_t& pid);

// Waits for the child's end: its exit status, 128 + n when killed by signal
// n, -1 when it cannot be waited for.
int WaitForChild(pid_t pid);

// The status of a child that has ended (as WaitForChild gives it), or none
// while it still runs; does not wait.
std::optional<int> ChildStatusIfEnded(pid_t pid);

// The path to start for `name`: searched on PATH when it holds no "/", and
// made absolute against our folder, so a working folder set for the child
// does not change which program runs. Empty when not found.
std::string ResolveProgram(const std::string& name);

}  // namespace ostrel::platform
