#include "schedule/timer_interval.h"

namespace ostrel {
namespace {

std::string TwoDigits(int value) {
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::uint32_t TimerIntervalMs(int hours, int minutes) {
  // Unsigned on purpose: the fields never go below 0, and a sum past 32 bits
  // wraps the way the platform timer's own argument would.
  const std::uint32_t interval = static_cast<std::uint32_t>(minutes) * 60000u +
                                 static_cast<std::uint32_t>(hours) * 3600000u;
  return interval < kShortestTimerInterval ? kShortestTimerInterval : interval;
}

std::string TimerText(int hours, int minutes) {
  const bool shortest =
      TimerIntervalMs(hours, minutes) == kShortestTimerInterval;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" +
         (shortest ? "30" : "00");
}

}  // namespace ostrel
