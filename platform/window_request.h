// How a second window-mode start reaches the first: the running instance
// listens on a Unix socket beside its lock (or, when that path is too long
// for a socket, on an abstract socket named after it), and a later start
// asks it to show and raise its window, then ends. Each end talks only to
// our own user.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ostrel::platform {

class WindowRequestListener {
 public:
  // Listens on the socket called `name` in the runtime folder; each "show"
  // request calls `onShow` on the listener's own thread (the window marshals
  // it to its thread). Null when the socket cannot be made.
  static std::unique_ptr<WindowRequestListener> Start(
      const std::string& name, std::function<void()> onShow);

  // Stops listening, joins the thread and removes the socket.
  ~WindowRequestListener();
  WindowRequestListener(const WindowRequestListener&) = delete;
  WindowRequestListener& operator=(const WindowRequestListener&) = delete;

 private:
  struct Impl;
  explicit WindowRequestListener(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_pImpl;
};

// Asks the instance listening on `name` to show its window. False when none
// listens (the request is dropped silently, as the caller wants).
bool RequestWindowShow(const std::string& name);

}  // namespace ostrel::platform
