// fork and exec rather than posix_spawn: only a child of our own can ask
// for the parent-death signal before it runs the program. Everything the
// child needs is prepared before the fork; after it, in a process that may
// have had other threads, the child makes only async-signal-safe calls.
#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_limit.h"
#include "platform/process.h"
#include "platform/spawn.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace ostrel::platform {
namespace {

std::error_code FromErrno(int error) {
  return std::error_code(error, std::generic_category());
}

struct ChildPlan {
  const char* program;
  char* const* argv;
  char* const* envp;
  const char* folder;  // null: ours
  int folderFd;
  int outputFd;
  bool discardOutput;
  bool newSession;
  bool ownProcessGroup;
  bool dieWithUs;
  pid_t parent;
  int reportFd;  // close-on-exec: the errno of a failed start goes here
  int openMax;   // for kernels without close_range
};

[[noreturn]] void ReportAndExit(int reportFd, int error) {
  // Nothing else can be told if this write fails: the parent then sees an
  // ended child instead.
  [[maybe_unused]] const ssize_t written =
      write(reportFd, &error, sizeof error);
  _exit(127);
}

// Points `target` at /dev/null.
bool ToDevNull(int target, int flags) {
  const int fd = open("/dev/null", flags);
  if (fd < 0) return false;
  if (fd == target) return true;
  const bool moved = dup2(fd, target) == target;
  close(fd);
  return moved;
}

// A child starts with default actions for every signal and none blocked,
// whatever this process ignores (an ignored SIGPIPE would otherwise carry
// over). Some numbers belong to the C library and refuse a change; that is
// fine.
void DefaultSignals() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  for (int signal = 1; signal < NSIG; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP)
      sigaction(signal, &byDefault, nullptr);
}

// Every descriptor from 3 up closes at the exec: our lock files and
// sockets among them, whether or not their owners asked for close-on-exec.
// The report pipe stays open until then, itself close-on-exec.
void CloseOthersAtExec(int openMax) {
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  for (int fd = 3; fd < openMax; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

[[noreturn]] void RunChild(const ChildPlan& plan) {
  const int report = plan.reportFd;
  DefaultSignals();
  if (plan.dieWithUs) {
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ReportAndExit(report, errno);
    // The parent may have died before the request was made: then no signal
    // would ever come.
    if (getppid() != plan.parent) _exit(127);
  }
  if (plan.ownProcessGroup && setpgid(0, 0) != 0) ReportAndExit(report, errno);
  if (plan.newSession && setsid() < 0) ReportAndExit(report, errno);

  if (!ToDevNull(STDIN_FILENO, O_RDONLY)) ReportAndExit(report, errno);
  if (plan.outputFd >= 0) {
    if (dup2(plan.outputFd, STDOUT_FILENO) != STDOUT_FILENO ||
        !ToDevNull(STDERR_FILENO, O_WRONLY))
      ReportAndExit(report, errno);
  } else if (plan.discardOutput) {
    if (!ToDevNull(STDOUT_FILENO, O_WRONLY) ||
        dup2(STDOUT_FILENO, STDERR_FILENO) != STDERR_FILENO)
      ReportAndExit(report, errno);
  }
  if (plan.folderFd >= 0 && fchdir(plan.folderFd) != 0)
    ReportAndExit(report, errno);
  if (plan.folderFd < 0 && plan.folder && chdir(plan.folder) != 0)
    ReportAndExit(report, errno);
  CloseOthersAtExec(plan.openMax);

  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(plan.program, plan.argv, plan.envp);
  ReportAndExit(report, errno);
}

// The child's report: none once the exec succeeded (the pipe closed with
// it), else the errno of the step that failed.
int ReadStartReport(int fd) {
  int error = 0;
  ssize_t got;
  do {
    got = read(fd, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == sizeof error ? error : 0;
}

// Our environment with the entries of `overrides` in place of ours of the
// same name, made before the fork: the child may not allocate.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  const auto overridden = [&overrides](std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& change : overrides)
      if (std::string_view(change).substr(0, change.find('=') + 1) == name)
        return true;
    return false;
  };
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (!overridden(*entry)) entries.emplace_back(*entry);
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  return entries;
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts)
    pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

int OpenMax() {
  const long limit = sysconf(_SC_OPEN_MAX);
  return limit > 0 && limit < 1 << 20 ? static_cast<int>(limit) : 1024;
}

}  // namespace

std::error_code SpawnChild(const std::string& program,
                           const std::vector<std::string>& argv,
                           const SpawnOptions& options, pid_t& pid) {
  if (argv.empty()) return std::make_error_code(std::errc::invalid_argument);
  std::vector<char*> args = Pointers(argv);
  const std::vector<std::string> environment =
      options.environment.empty() ? std::vector<std::string>()
                                  : ChildEnvironment(options.environment);
  std::vector<char*> envp = Pointers(environment);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return LastError();
  UniqueFd reportRead(report[0]);
  UniqueFd reportWrite(report[1]);
  const ChildPlan plan{
      program.c_str(),
      args.data(),
      options.environment.empty() ? environ : envp.data(),
      options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(),
      options.workingFolderFd,
      options.outputFd,
      options.discardOutput,
      options.newSession,
      options.ownProcessGroup,
      options.dieWithUs,
      getpid(),
      reportWrite.Get(),
      OpenMax()};

  // Signals stay blocked across the fork, so none reaches one of our
  // handlers inside the child before it has put the defaults back.
  sigset_t all;
  sigset_t old;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &old);
  const pid_t child = fork();
  if (child == 0) RunChild(plan);
  const int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (child < 0) return FromErrno(forkError);

  // Set from both sides, so the group exists before we could signal it.
  // Once the child has run the program this fails harmlessly.
  if (options.ownProcessGroup) setpgid(child, child);
  reportWrite.Reset(-1);
  if (const int error = ReadStartReport(reportRead.Get())) {
    WaitForChild(child);
    return FromErrno(error);
  }
  pid = child;
  return {};
}

namespace {

int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int WaitForChild(pid_t pid) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == pid ? StatusOf(status) : -1;
}

std::optional<int> ChildStatusIfEnded(pid_t pid) {
  int status = 0;
  const pid_t waited = waitpid(pid, &status, WNOHANG);
  if (waited == 0) return std::nullopt;
  return waited == pid ? StatusOf(status) : -1;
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
