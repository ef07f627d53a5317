/*
 * Checks, case by case, what TimerIntervalMs and TimerText give for hours and minutes. Every case
 * but 0:00 expects (hours × 60 + minutes) × 60000 ms, and hours go past 24.
 */
#include "schedule/timer_interval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ostrel {
namespace {

TEST(TimerIntervalTest, IntervalAndTextFromHoursAndMinutes) {
  struct Case {
    int hours;
    int minutes;
    std::uint32_t interval;
    const char* text;
  };
  const std::vector<Case> cases = {
      // Both fields 0 give the shortest interval, and only it ends in 30.
      {0, 0, 30000, "00:00:30"},           {0, 1, 60000, "00:01:00"},
      {1, 5, 3900000, "01:05:00"},         {9, 9, 32940000, "09:09:00"},
      {10, 59, 39540000, "10:59:00"},      {120, 0, 432000000, "120:00:00"},
      {595, 59, 2145540000u, "595:59:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hours << " h " << c.minutes << " min");
    // For 1 h 5 min: (1 × 60 + 5) × 60000 = 3900000 ms, shown as "01:05:00".
    EXPECT_EQ(TimerIntervalMs(c.hours, c.minutes), c.interval);
    EXPECT_EQ(TimerText(c.hours, c.minutes), c.text);
  }
}

}  // namespace
}  // namespace ostrel
