// Running another program (the archivers) and waiting for it.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace ostrel::platform {

enum class ChildOutput { Inherit, Discard };

struct ProcessResult {
  std::error_code startError;  // set when the program could not be started
  int exitCode = -1;           // its exit status; 128 + n when killed by n
  bool Started() const { return !startError; }
};

// Starts argv[0] (searched on PATH when it holds no "/") with exactly these
// arguments, never through a shell, in `workingFolder` (empty: ours), with
// stdin from /dev/null so it can never wait for input, and waits for its end.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& workingFolder,
                         ChildOutput output = ChildOutput::Inherit);

// Where `program` would be found on PATH, or empty.
std::string FindOnPath(const std::string& program);

}  // namespace ostrel::platform
