#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_limit.h"
#include "platform/process.h"
#include "platform/spawn.h"

extern char** environ;

namespace ostrel::platform {
namespace {

std::error_code FromErrno(int error) {
  return std::error_code(error, std::generic_category());
}

// The descriptor plan of the child: stdin from /dev/null, output inherited
// or discarded, everything else closed (our lock files and sockets among
// them, whether or not their owners asked for close-on-exec).
int PlanDescriptors(posix_spawn_file_actions_t& actions,
                    const SpawnOptions& options) {
  int error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                               "/dev/null", O_RDONLY, 0);
  if (!error && options.discardOutput) {
    error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                             "/dev/null", O_WRONLY, 0);
    if (!error)
      error = posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO,
                                               STDERR_FILENO);
  }
  if (!error) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!error && !options.workingFolder.empty())
    error = posix_spawn_file_actions_addchdir_np(&actions,
                                                 options.workingFolder.c_str());
  return error;
}

// A child starts with no blocked signals and default actions, whatever this
// process ignores (an ignored SIGPIPE would otherwise carry over).
int PlanAttributes(posix_spawnattr_t& attributes, const SpawnOptions& options) {
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (options.newSession) flags |= POSIX_SPAWN_SETSID;
  int error = posix_spawnattr_setsigmask(&attributes, &none);
  if (!error) error = posix_spawnattr_setsigdefault(&attributes, &all);
  if (!error) error = posix_spawnattr_setflags(&attributes, flags);
  return error;
}

}  // namespace

std::error_code SpawnChild(const std::string& program,
                           const std::vector<std::string>& argv,
                           const SpawnOptions& options, pid_t& pid) {
  if (argv.empty()) return std::make_error_code(std::errc::invalid_argument);
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (int error = posix_spawn_file_actions_init(&actions))
    return FromErrno(error);
  int error = posix_spawnattr_init(&attributes);
  if (!error) {
    error = PlanDescriptors(actions, options);
    if (!error) error = PlanAttributes(attributes, options);
    if (!error)
      error = posix_spawn(&pid, program.c_str(), &actions, &attributes,
                          args.data(), environ);
    posix_spawnattr_destroy(&attributes);
  }
  posix_spawn_file_actions_destroy(&actions);
  return error ? FromErrno(error) : std::error_code();
}

int WaitForChild(pid_t pid) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::string ResolveProgram(const std::string& name) {
  std::string path =
      name.find('/') == std::string::npos ? FindOnPath(name) : name;
  if (path.empty() || path.front() == '/') return path;
  char buffer[kPathBufferSize];
  if (!getcwd(buffer, sizeof buffer)) return {};
  return std::string(buffer) + "/" + path;
}

}  // namespace ostrel::platform
