// Starting a child process for the platform layer (RunProcess, the desktop
// opener): an argument vector, never a shell; stdin from /dev/null; none of
// our descriptors beyond stdout and stderr; signal handling back to defaults.
#pragma once

#include <sys/types.h>

#include <string>
#include <system_error>
#include <vector>

namespace ostrel::platform {

struct SpawnOptions {
  std::string workingFolder;   // empty: ours
  bool discardOutput = false;  // stdout and stderr to /dev/null
  bool newSession = false;     // detached from our terminal and session
};

// Starts `program` (a path; see ResolveProgram) with `argv`. glibc reports a
// failed exec or a failed change of folder as the result here, so a program
// that cannot be run is an error and never a child that exits 127.
std::error_code SpawnChild(const std::string& program,
                           const std::vector<std::string>& argv,
                           const SpawnOptions& options, pid_t& pid);

// Waits for the child's end: its exit status, 128 + n when killed by signal
// n, -1 when it cannot be waited for.
int WaitForChild(pid_t pid);

// The path to start for `name`: searched on PATH when it holds no "/", and
// made absolute against our folder, so a working folder set for the child
// does not change which program runs. Empty when not found.
std::string ResolveProgram(const std::string& name);

}  // namespace ostrel::platform
