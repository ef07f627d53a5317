#include "app/show_request_relay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrel {
namespace {

TEST(ShowRequestRelayTest, RequestsReachTheHandlerOnceEach) {
  ShowRequestRelay relay;
  int shows = 0;
  relay.SetHandler([&] { ++shows; });
  relay.Deliver();
  relay.Deliver();
  EXPECT_EQ(shows, 2);
}

TEST(ShowRequestRelayTest, EarlyRequestsWaitForTheHandlerAndCountAsOne) {
  ShowRequestRelay relay;
  relay.Deliver();
  relay.Deliver();  // showing twice is showing once
  int shows = 0;
  relay.SetHandler([&] { ++shows; });
  EXPECT_EQ(shows, 1);
  // Delivered, so the next handler gets nothing old.
  int laterShows = 0;
  relay.SetHandler([&] { ++laterShows; });
  EXPECT_EQ(laterShows, 0);
}

TEST(ShowRequestRelayTest, RequestWithoutHandlerWaitsForTheNextOne) {
  ShowRequestRelay relay;
  int first = 0;
  relay.SetHandler([&] { ++first; });
  relay.SetHandler({});
  relay.Deliver();
  EXPECT_EQ(first, 0);
  int second = 0;
  relay.SetHandler([&] { ++second; });
  EXPECT_EQ(second, 1);
}

// The window clears its handler before it goes away; from then on the old
// handler must never run, even with requests arriving on another thread.
TEST(ShowRequestRelayTest, ClearedHandlerNeverRunsAgain) {
  ShowRequestRelay relay;
  std::atomic<bool> windowAlive{true};
  std::atomic<int> lateCalls{0};
  std::atomic<int> calls{0};
  relay.SetHandler([&] {
    ++calls;
    if (!windowAlive) ++lateCalls;
  });
  std::atomic<bool> stop{false};
  std::thread listener([&] {
    while (!stop) relay.Deliver();
  });
  while (calls < 100) std::this_thread::yield();
  relay.SetHandler({});
  windowAlive = false;
  stop = true;
  listener.join();
  EXPECT_EQ(lateCalls, 0);
}

}  // namespace
}  // namespace ostrel
