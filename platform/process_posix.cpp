/*
 * Runs another program and waits for it, and looks programs up on PATH. RunProcess rejects an
 * empty argv or program name, resolves argv[0] with ResolveProgram, spawns through SpawnChild and
 * then collects the status with WaitForChild. Any failure before the start is reported in
 * startError, with exitCode left at -1.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/process.h"
#include "platform/spawn.h"

namespace ostrel::platform {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// PATH as the shell reads it; unset means the system's default.
std::string SearchPath() {
  if (const char* path = std::getenv("PATH")) return path;
  // confstr with no buffer returns the size needed, counting the terminator, or 0 when there is no
  // value.
  std::string fallback(confstr(_CS_PATH, nullptr, 0), '\0');
  if (fallback.empty()) return "/bin:/usr/bin";
  confstr(_CS_PATH, fallback.data(), fallback.size());
  fallback.pop_back();  // the terminator confstr counted
  return fallback;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::string& workingFolder, ChildOutput output) {
  ProcessResult result;
  if (argv.empty() || argv.front().empty()) {
    result.startError = std::make_error_code(std::errc::invalid_argument);
    return result;
  }
  const std::string program = ResolveProgram(argv.front());
  if (program.empty()) {
    result.startError =
        std::make_error_code(std::errc::no_such_file_or_directory);
    return result;
  }
  SpawnOptions options;
  options.workingFolder = workingFolder;
  options.discardOutput = output == ChildOutput::Discard;
  pid_t pid = 0;
  result.startError = SpawnChild(program, argv, options, pid);
  if (result.Started()) result.exitCode = WaitForChild(pid);
  return result;
}

std::string FindOnPath(const std::string& program) {
  if (program.empty()) return {};
  // A name holding a slash is taken as a path and never searched for.
  if (program.find('/') != std::string::npos)
    return IsExecutableFile(program) ? program : std::string();
  const std::string path = SearchPath();
  std::string_view rest = path;
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // An empty entry is the current folder.
    std::string candidate(folder.empty() ? std::string_view(".") : folder);
    candidate += '/';
    candidate += program;
    if (IsExecutableFile(candidate)) return candidate;
    // Example: PATH "/bin::/usr/bin" tries /bin, then ./ for the empty entry, then /usr/bin, where
    // no colon is left and the search ends.
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace ostrel::platform
