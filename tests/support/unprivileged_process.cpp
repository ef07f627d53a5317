/*
 * Runs a test step in a forked child that, when run as root, first switches to the kNobody group
 * and user. The step's result comes back through the child's exit status. The two helpers set a
 * path's owner and a folder's bits so that such a child is bound by them or can reach them.
 */
#include "tests/support/unprivileged_process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace ostrel::testing {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropRoot = 255;

bool IsRoot() { return geteuid() == 0; }

}  // namespace

int RunUnprivileged(const std::function<int()>& step) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The group goes first: without root, the user can no longer change it.
    if (IsRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(kCannotDropRoot);
    // Only the low eight bits of an exit status reach the parent, so a result whose low byte is
    // 255 comes back as -1; _exit also skips the parent's atexit handlers and any stdio buffers
    // that fork copied.
    _exit(step() & 0xFF);
  }
  int status = 0;
  // The wait is retried when a signal interrupts it.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == kCannotDropRoot ? -1 : code;
}

void GiveToUnprivileged(const std::string& path) {
  // lchown changes a link itself, not its target.
  if (IsRoot() && lchown(path.c_str(), kNobody, kNobody) != 0)
    throw std::runtime_error("cannot give " + path + " away");
}

void LetUnprivilegedEnter(const std::string& folder) {
  struct stat info {};
  // 07777 keeps the permission, set-id and sticky bits already there, and 0111 adds search for
  // owner, group and others, so 0700 becomes 0711.
  if (stat(folder.c_str(), &info) != 0 ||
      chmod(folder.c_str(), (info.st_mode & 07777) | 0111) != 0)
    throw std::runtime_error("cannot open " + folder + " to others");
}

}  // namespace ostrel::testing
