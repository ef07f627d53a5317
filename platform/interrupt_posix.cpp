#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/interrupt.h"
#include "platform/unique_fd.h"

namespace ostrel::platform {

namespace {

// What the handler may touch: the pipe's write end, nothing else. A
// lock-free atomic is safe to read in a handler.
std::atomic<int> s_nWakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr char kInterrupted = 'i';
constexpr char kEnding = 'e';
constexpr int kSignals[] = {SIGINT, SIGTERM};

void SetDefaultActions() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

// Only async-signal-safe calls: sigaction, write. The default actions come
// back first, so a second signal never waits for the watch thread.
extern "C" void OnInterrupt(int) {
  const int savedErrno = errno;
  SetDefaultActions();
  const int fd = s_nWakeFd.load();
  if (fd >= 0) {
    const char byte = kInterrupted;
    [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
  }
  errno = savedErrno;
}

bool WriteByte(int fd, char byte) {
  for (;;) {
    if (write(fd, &byte, 1) == 1) return true;
    if (errno != EINTR) return false;
  }
}

char ReadByte(int fd) {
  for (;;) {
    char byte = 0;
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return kEnding;  // the write end is gone
  }
}

class PosixInterruptWatch : public InterruptWatch {
 public:
  PosixInterruptWatch(UniqueFd readEnd, UniqueFd writeEnd,
                      std::function<void()> onFirst)
      : m_readEnd(std::move(readEnd)), m_writeEnd(std::move(writeEnd)) {
    m_thread = std::thread([this, onFirst = std::move(onFirst)] {
      if (ReadByte(m_readEnd.Get()) == kInterrupted && onFirst) onFirst();
    });
    s_nWakeFd = m_writeEnd.Get();
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the run's own calls go on undisturbed
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], &action, &m_previous[i]);
    }
  }

  ~PosixInterruptWatch() override {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    s_nWakeFd = -1;
    // After an interrupt the thread has ended already and the byte is
    // never read; otherwise it wakes the thread, which then ends.
    WriteByte(m_writeEnd.Get(), kEnding);
    m_thread.join();
  }

 private:
  UniqueFd m_readEnd;
  UniqueFd m_writeEnd;
  std::thread m_thread;
  struct sigaction m_previous[std::size(kSignals)]{};
};

}  // namespace

std::unique_ptr<InterruptWatch> WatchInterrupts(std::function<void()> onFirst) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  try {
    return std::make_unique<PosixInterruptWatch>(
        std::move(readEnd), std::move(writeEnd), std::move(onFirst));
  } catch (const std::system_error&) {
    return nullptr;  // no thread
  }
}

}  // namespace ostrel::platform
