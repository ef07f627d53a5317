#include "app/show_request_relay.h"

#include <utility>

namespace ostrel {

void ShowRequestRelay::SetHandler(std::function<void()> handler) {
  std::lock_guard lock(m_mutex);
  m_handler = std::move(handler);
  if (m_handler && m_bPending) {
    m_bPending = false;
    m_handler();
  }
}

// The handler runs under the lock, so once SetHandler({}) has returned no
// call of the old handler is still under way: the window can clear it and
// then go away safely.
void ShowRequestRelay::Deliver() {
  std::lock_guard lock(m_mutex);
  if (m_handler) {
    m_handler();
  } else {
    m_bPending = true;
  }
}

}  // namespace ostrel
