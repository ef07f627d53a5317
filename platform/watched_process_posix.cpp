// A watched child: its stdout read through a non-blocking pipe, the stop
// request polled between reads, its process group signalled as one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "platform/process.h"
#include "platform/spawn.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMilliseconds = 100;
constexpr std::chrono::seconds kGraceAfterTerm{2};

// Kills and reaps the child's whole group unless it was seen to end: an
// exception from a caller's callback must not leave the archiver running.
class CChildGroup {
 public:
  explicit CChildGroup(pid_t pid) : m_nPid(pid) {}
  ~CChildGroup() {
    if (m_bReaped) return;
    kill(-m_nPid, SIGKILL);
    WaitForChild(m_nPid);
  }
  CChildGroup(const CChildGroup&) = delete;
  CChildGroup& operator=(const CChildGroup&) = delete;

  void Signal(int signal) const { kill(-m_nPid, signal); }
  std::optional<int> StatusIfEnded() {
    const std::optional<int> status = ChildStatusIfEnded(m_nPid);
    if (status) {
      m_bReaped = true;
      // The group's id stays ours while any member lives, so this reaches
      // only what the child left behind.
      Signal(SIGKILL);
    }
    return status;
  }

 private:
  pid_t m_nPid;
  bool m_bReaped = false;
};

// Hands on what the pipe holds now, up to a bound, so a child that writes
// without pause cannot keep the stop request from being polled; false once
// the writing side is closed (or the pipe failed): no need to poll it again.
bool ReadAvailable(int fd, const std::function<void(std::string_view)>& sink) {
  char buffer[4096];
  for (int reads = 0; reads < 64;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      if (sink) sink(std::string_view(buffer, static_cast<std::size_t>(got)));
      ++reads;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && errno == EAGAIN;
  }
  return true;
}

// Waits up to one poll interval for output or the child's end (the
// descriptor on the process, where the kernel has one).
void AwaitOutputOrEnd(int outputFd, bool outputOpen, int processFd) {
  pollfd watched[2];
  nfds_t count = 0;
  if (outputOpen) watched[count++] = {outputFd, POLLIN, 0};
  if (processFd >= 0) watched[count++] = {processFd, POLLIN, 0};
  poll(watched, count, kPollMilliseconds);
}

// A descriptor that polls readable once the child has ended; -1 on kernels
// without one (the loop then just polls its interval). The C library of
// this system does not wrap the call yet.
int ProcessDescriptor(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

std::error_code OpenWorkingFolder(const WatchedProcess& process, UniqueFd& fd) {
  if (process.workingFolder.empty()) return {};
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC |
                    (process.folderNotALink ? O_NOFOLLOW : 0);
  fd.Reset(open(process.workingFolder.c_str(), flags));
  return fd.Get() < 0 ? LastError() : std::error_code();
}

// The read side alone is non-blocking: the child must wait on a full pipe,
// not fail its writes.
std::error_code OpenOutputPipe(UniqueFd& readSide, UniqueFd& writeSide) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return LastError();
  readSide.Reset(ends[0]);
  writeSide.Reset(ends[1]);
  if (fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) return LastError();
  return {};
}

// Reads the child's output and polls the stop request until it ends.
ProcessResult WatchUntilEnd(pid_t pid, int outputFd,
                            const WatchedProcess& process) {
  ProcessResult result;
  CChildGroup group(pid);
  const UniqueFd processFd(ProcessDescriptor(pid));
  bool outputOpen = true;
  std::optional<Clock::time_point> killAt;
  for (;;) {
    AwaitOutputOrEnd(outputFd, outputOpen, processFd.Get());
    if (outputOpen) outputOpen = ReadAvailable(outputFd, process.onOutput);
    if (const std::optional<int> status = group.StatusIfEnded()) {
      // What it wrote just before it ended is still in the pipe (one
      // bounded read: something it left behind may hold the pipe open).
      if (outputOpen) ReadAvailable(outputFd, process.onOutput);
      result.exitCode = *status;
      return result;
    }
    if (!result.stopped && process.stopRequested && process.stopRequested()) {
      result.stopped = true;
      group.Signal(SIGTERM);
      killAt = Clock::now() + kGraceAfterTerm;
    }
    if (killAt && Clock::now() >= *killAt) {
      group.Signal(SIGKILL);
      killAt.reset();
    }
  }
}

}  // namespace

ProcessResult RunWatchedProcess(const WatchedProcess& process) {
  ProcessResult result;
  const std::string program =
      process.argv.empty() ? std::string() : ResolveProgram(process.argv[0]);
  if (program.empty()) {
    result.startError =
        std::make_error_code(std::errc::no_such_file_or_directory);
    return result;
  }
  UniqueFd folder;
  UniqueFd readSide;
  UniqueFd writeSide;
  result.startError = OpenWorkingFolder(process, folder);
  if (!result.startError)
    result.startError = OpenOutputPipe(readSide, writeSide);
  if (!result.Started()) return result;

  SpawnOptions options;
  options.workingFolderFd = folder.Get();
  options.outputFd = writeSide.Get();
  options.ownProcessGroup = true;
  options.dieWithUs = true;
  options.environment = process.environment;
  pid_t pid = 0;
  result.startError = SpawnChild(program, process.argv, options, pid);
  if (!result.Started()) return result;
  writeSide.Reset(-1);
  folder.Reset(-1);

  return WatchUntilEnd(pid, readSide.Get(), process);
}

}  // namespace ostrel::platform
