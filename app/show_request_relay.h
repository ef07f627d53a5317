// Carries "show your window" requests from the listener thread to whoever
// shows the window. A request that arrives before the window has taken its
// handler waits and is delivered when it does, so an early second start is
// not lost.
#pragma once

#include <functional>
#include <mutex>

namespace ostrel {

class ShowRequestRelay {
 public:
  // From the window: `handler` runs on the listener's thread, so it must
  // marshal to its own. Delivers a waiting request at once.
  void SetHandler(std::function<void()> handler);
  // From the listener.
  void Deliver();

 private:
  std::mutex m_mutex;
  std::function<void()> m_handler;
  bool m_bPending = false;
};

}  // namespace ostrel
