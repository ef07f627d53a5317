// How far the copy of one large file has got, shared between the copy
// thread that moves it and the views that show it.
//
// The copying thread adds bytes between chunks of a few megabytes (one
// relaxed atomic add, no lock, no event) and ends it when the copy ends,
// however it ends. A view samples it at its own rate from any thread.
// Until the copy has run about a second a view shows only the name: a
// quick copy needs no count, a slow one must not look like a hang.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace ostrel {

class CFileAmount {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a copy runs before its amount is worth showing.
  static constexpr Clock::duration kShowAfter = std::chrono::seconds(1);

  CFileAmount(std::string name, std::uint64_t total,
              Clock::time_point started = Clock::now())
      : m_name(std::move(name)), m_total(total), m_started(started) {}

  const std::string& Name() const { return m_name; }
  std::uint64_t Total() const { return m_total; }
  std::uint64_t Done() const { return m_done.load(std::memory_order_relaxed); }
  bool Ended() const { return m_ended.load(std::memory_order_acquire); }
  bool RunningLong(Clock::time_point now) const {
    return now - m_started >= kShowAfter;
  }

  // Copying thread only.
  void Add(std::uint64_t bytes) {
    m_done.fetch_add(bytes, std::memory_order_relaxed);
  }
  void End() { m_ended.store(true, std::memory_order_release); }

 private:
  const std::string m_name;
  const std::uint64_t m_total;
  const Clock::time_point m_started;
  std::atomic<std::uint64_t> m_done{0};
  std::atomic<bool> m_ended{false};
};

// "412 MB", "2.1 GB", "900 KB", "12 bytes": three figures at most, in
// units of 1024.
std::string ByteCountText(std::uint64_t bytes);

// What a file line says of a copy under way: "big.iso  412 MB of 2.1 GB
// (19%)"; the name alone while the copy is young. A file that grew while
// copied never shows more than 100%.
std::string FileAmountText(const CFileAmount& amount,
                           CFileAmount::Clock::time_point now);

}  // namespace ostrel
