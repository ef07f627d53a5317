// A backup timer's interval, from the hours and minutes of the Backup Timer
// dialog, and the text the Manage Backup Timers list shows for it.
//
// The interval is minutes x 60000 + hours x 3600000 milliseconds in unsigned
// 32-bit arithmetic; anything below 30000 (both fields 0) becomes 30000. The
// text is "HH:MM:SS": hours and minutes in decimal, a "0" in front of each
// below 10 (hours may run to three digits), and "30" as seconds for exactly
// the 30-second interval, else "00": 00:00:30, 01:05:00, 120:00:00.
#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

inline constexpr std::uint32_t kShortestTimerInterval = 30000;

std::uint32_t TimerIntervalMs(int hours, int minutes);

std::string TimerText(int hours, int minutes);

}  // namespace ostrel
