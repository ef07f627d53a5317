// Running another program (the archivers) and waiting for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ostrel::platform {

enum class ChildOutput { Inherit, Discard };

struct ProcessResult {
  std::error_code startError;  // set when the program could not be started
  int exitCode = -1;           // its exit status; 128 + n when killed by n
  bool stopped = false;        // ended by a stop request (watched runs)
  bool Started() const { return !startError; }
};

// Starts argv[0] (searched on PATH when it holds no "/") with exactly these
// arguments, never through a shell, in `workingFolder` (empty: ours), with
// stdin from /dev/null so it can never wait for input, and waits for its end.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& workingFolder,
                         ChildOutput output = ChildOutput::Inherit);

struct WatchedProcess {
  std::vector<std::string> argv;
  std::string workingFolder;  // empty: ours
  // The working folder's own name must not be a symbolic link: it is opened
  // once, without following one, and the child starts in what was opened.
  bool folderNotALink = false;
  // Gets the child's stdout as it comes (stderr is discarded).
  std::function<void(std::string_view)> onOutput;
  // Polled about every 100 ms while the child runs.
  std::function<bool()> stopRequested;
  // "NAME=value" entries set for the child over our environment.
  std::vector<std::string> environment;
};

// RunProcess for a long child that must never outlive this run: it gets a
// process group of its own and SIGKILL when the calling thread (our whole
// process included) ends. When stopRequested says so, the group gets
// SIGTERM, SIGKILL 2 s later if it still runs, and the result is `stopped`.
// Whatever the child left running in its group is killed once it ends.
// The calling thread must be the one that lives until the child ends (it
// waits here).
ProcessResult RunWatchedProcess(const WatchedProcess& process);

// Where `program` would be found on PATH, or empty.
std::string FindOnPath(const std::string& program);

// The first of the program `program` (found as RunProcess would find it)
// and every folder above it, up to "/", that someone other than us and
// root could change: owned by another user, or writable by its group or
// by all (a sticky folder such as /tmp included). Links are followed, and
// the folders of the path as given are checked as well as those of the
// file it leads to. Empty when there is none, or when the program is not
// there at all.
std::string ChangeableByOthers(const std::string& program);

}  // namespace ostrel::platform
