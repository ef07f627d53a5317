/*
 * Turns byte counts and a large copy's progress into the short texts a progress view shows;
 * FileAmountText samples the shared CFileAmount and formats both counts through ByteCountText.
 */
#include "core/file_amount.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace ostrel {

std::string ByteCountText(std::uint64_t bytes) {
  static constexpr std::array<const char*, 5> kUnits = {"KB", "MB", "GB", "TB",
                                                        "PB"};
  if (bytes < 1024)
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  double value = double(bytes) / 1024;
  std::size_t unit = 0;
  // 999.5 and up would print as "1000", a fourth figure.
  while (value >= 999.5 && unit + 1 < kUnits.size()) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  // One decimal is kept only below 9.95, because 9.95 would print as "10.0": 2,200,000,000 bytes
  // divides down to about 2.05 GB and prints "2.0 GB".
  std::snprintf(text, sizeof text, value < 9.95 ? "%.1f %s" : "%.0f %s", value,
                kUnits[unit]);
  return text;
}

std::string FileAmountText(const CFileAmount& amount,
                           CFileAmount::Clock::time_point now) {
  if (!amount.RunningLong(now) || amount.Total() == 0) return amount.Name();
  const std::uint64_t done = std::min(amount.Done(), amount.Total());
  // The cast truncates, so a copy at 99.9% shows 99% until every byte is counted.
  const auto percent = unsigned(done * 100.0 / double(amount.Total()));
  return amount.Name() + "  " + ByteCountText(done) + " of " +
         ByteCountText(amount.Total()) + " (" + std::to_string(percent) + "%)";
}

}  // namespace ostrel
