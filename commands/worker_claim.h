// One worker at a time: a command claims the flag for as long as it runs,
// and does nothing when another holds it.
#pragma once

#include <atomic>

namespace ostrel {

class CWorkerClaim {
 public:
  explicit CWorkerClaim(std::atomic<bool>& working)
      : m_working(working), m_bClaimed(!working.exchange(true)) {}
  ~CWorkerClaim() {
    if (m_bClaimed) m_working = false;
  }
  CWorkerClaim(const CWorkerClaim&) = delete;
  CWorkerClaim& operator=(const CWorkerClaim&) = delete;

  // False when another command was running: this one must do nothing.
  bool Claimed() const { return m_bClaimed; }

 private:
  std::atomic<bool>& m_working;
  const bool m_bClaimed;
};

}  // namespace ostrel
