// The listener is one thread that waits in poll() on the listening socket
// and a wake-up eventfd, so the destructor stops it at once. Requests come
// only from our own user (SO_PEERCRED) and are read with a bound on time
// and length, so no caller can stall or flood it; a request goes only to a
// listener of our own user.
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/unique_fd.h"
#include "platform/window_request.h"

namespace ostrel::platform {
namespace {

constexpr std::string_view kShowRequest = "show\n";
constexpr int kRequestTimeoutMs = 2000;
constexpr std::size_t kRequestLimit = 64;

// Where the socket is: a file in the runtime folder, or, when that path
// does not fit in sun_path, an abstract name made from it (a name only the
// peer check guards: both ends check that the other is our own user).
struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
  std::string path;  // the socket file; empty for an abstract name
};

// FNV-1a: two runtime folders give two abstract names.
std::uint64_t NameHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Nothing when the runtime folder is unusable.
std::optional<SocketAddress> AddressOf(const std::string& name) {
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return std::nullopt;
  const std::string path = folder + "/" + name + ".sock";
  SocketAddress socket;
  socket.address.sun_family = AF_UNIX;
  if (path.size() < sizeof socket.address.sun_path) {
    std::memcpy(socket.address.sun_path, path.c_str(), path.size() + 1);
    socket.length = sizeof socket.address;
    socket.path = path;
    return socket;
  }
  char abstract[64];
  const int size = std::snprintf(
      abstract, sizeof abstract, "ostrel-%u-%016llx", unsigned(geteuid()),
      static_cast<unsigned long long>(NameHash(path)));
  // sun_path[0] stays 0: the name follows it.
  std::memcpy(socket.address.sun_path + 1, abstract, std::size_t(size));
  socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
  return socket;
}

bool IsOwnUser(int connection) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         peer.uid == geteuid();
}

}  // namespace

struct WindowRequestListener::Impl {
  std::function<void()> onShow;
  std::string socketPath;
  UniqueFd listenFd;
  UniqueFd wakeFd;
  std::thread thread;

  bool Open(const SocketAddress& address);
  void Run();
  // Waits for `fd` to become readable; false on wake-up, time-out or error.
  bool WaitReadable(int fd, int timeoutMs) const;
  bool ReadShowRequest(int connection) const;
  void Serve(int connection) const;
};

bool WindowRequestListener::Impl::Open(const SocketAddress& address) {
  socketPath = address.path;
  // Our caller holds the instance lock, so a socket file here was left by
  // an instance that ended; anything else than a socket is not touched.
  struct stat info;
  if (!socketPath.empty() && lstat(socketPath.c_str(), &info) == 0 &&
      S_ISSOCK(info.st_mode))
    unlink(socketPath.c_str());
  listenFd.Reset(
      socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (listenFd.Get() < 0) return false;
  if (bind(listenFd.Get(), reinterpret_cast<const sockaddr*>(&address.address),
           address.length) != 0) {
    socketPath.clear();  // not ours to remove
    return false;
  }
  wakeFd.Reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  return listen(listenFd.Get(), 8) == 0 && wakeFd.Get() >= 0;
}

bool WindowRequestListener::Impl::WaitReadable(int fd, int timeoutMs) const {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd.Get(), POLLIN, 0}};
  while (true) {
    const int ready = poll(fds, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || fds[1].revents != 0) return false;
    return fds[0].revents != 0;
  }
}

bool WindowRequestListener::Impl::ReadShowRequest(int connection) const {
  std::string request;
  char buffer[kRequestLimit];
  while (request.size() < kRequestLimit &&
         request.find('\n') == std::string::npos) {
    if (!WaitReadable(connection, kRequestTimeoutMs)) return false;
    const ssize_t got =
        recv(connection, buffer, kRequestLimit - request.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    request.append(buffer, std::size_t(got));
  }
  // One line counts; whatever follows it is ignored.
  return request.compare(0, kShowRequest.size(), kShowRequest) == 0;
}

void WindowRequestListener::Impl::Serve(int connection) const {
  if (!IsOwnUser(connection) || !ReadShowRequest(connection)) return;
  try {
    onShow();
  } catch (...) {
    // A failing handler must not end the process from this thread; the
    // next request is served as usual.
  }
}

void WindowRequestListener::Impl::Run() {
  while (WaitReadable(listenFd.Get(), -1)) {
    const UniqueFd connection(accept4(listenFd.Get(), nullptr, nullptr,
                                      SOCK_CLOEXEC | SOCK_NONBLOCK));
    // Gone again, or out of descriptors.
    if (connection.Get() >= 0) Serve(connection.Get());
  }
}

WindowRequestListener::WindowRequestListener(std::unique_ptr<Impl> impl)
    : m_pImpl(std::move(impl)) {}

std::unique_ptr<WindowRequestListener> WindowRequestListener::Start(
    const std::string& name, std::function<void()> onShow) {
  const std::optional<SocketAddress> address = AddressOf(name);
  if (!address) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->onShow = std::move(onShow);
  if (!impl->Open(*address)) {
    if (!impl->socketPath.empty()) unlink(impl->socketPath.c_str());
    return nullptr;
  }
  Impl* running = impl.get();
  impl->thread = std::thread([running] { running->Run(); });
  return std::unique_ptr<WindowRequestListener>(
      new WindowRequestListener(std::move(impl)));
}

WindowRequestListener::~WindowRequestListener() {
  const std::uint64_t one = 1;
  if (write(m_pImpl->wakeFd.Get(), &one, sizeof one) < 0) {
    // An eventfd write fails only when its counter is full, which wakes the
    // thread just the same.
  }
  m_pImpl->thread.join();
  if (!m_pImpl->socketPath.empty()) unlink(m_pImpl->socketPath.c_str());
}

bool RequestWindowShow(const std::string& name) {
  const std::optional<SocketAddress> address = AddressOf(name);
  if (!address) return false;
  const UniqueFd socketFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socketFd.Get() < 0) return false;
  return connect(socketFd.Get(),
                 reinterpret_cast<const sockaddr*>(&address->address),
                 address->length) == 0 &&
         IsOwnUser(socketFd.Get()) &&
         send(socketFd.Get(), kShowRequest.data(), kShowRequest.size(),
              MSG_NOSIGNAL) == ssize_t(kShowRequest.size());
}

}  // namespace ostrel::platform
