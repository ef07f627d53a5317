/*
 * Checks how sizes and copy progress become text. ByteCountText writes plain bytes below 1024 and
 * otherwise steps up in units of 1024 with at most three figures. FileAmountText shows only the
 * file name until a second has passed since the start given to CFileAmount, then "done of total
 * (percent)", with done held at total.
 */
#include "core/file_amount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Binary units, matching ByteCountText's steps of 1024.
constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;
// What a file manager calls "2.1 GB".
constexpr std::uint64_t kIsoSize = kGiB * 21 / 10;

// Below 10 of a unit one decimal is kept, from 10 up only whole numbers. Example: 1536 bytes is
// 1.5 KB, 10240 bytes is "10 KB".
TEST(ByteCountText, KeepsAtMostThreeFiguresInUnitsOf1024) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {1023, "1023 bytes"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {10 * 1024, "10 KB"},
      {999 * 1024, "999 KB"},
      {1023 * 1024, "1.0 MB"},  // "1023 KB" would be a fourth figure
      {412 * kMiB, "412 MB"},
      {kIsoSize, "2.1 GB"},
      {kGiB * 1024 * 5, "5.0 TB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ByteCountText(c.bytes), c.text) << c.bytes;
  }
}

// The time is passed in as `now`, so no case depends on the real clock. At exactly 1s the progress
// is already shown.
TEST(FileAmountText, ShowsTheNameUntilTheCopyHasRunASecondThenHowFar) {
  const auto started = CFileAmount::Clock::now();
  const auto later = started + 2s;
  const struct {
    std::uint64_t done;
    std::uint64_t total;
    CFileAmount::Clock::time_point now;
    const char* text;
  } cases[] = {
      {412 * kMiB, kIsoSize, started + 500ms, "big.iso"},
      {412 * kMiB, kIsoSize, started + 1s, "big.iso  412 MB of 2.1 GB (19%)"},
      {0, kIsoSize, later, "big.iso  0 bytes of 2.1 GB (0%)"},
      {kIsoSize, kIsoSize, later, "big.iso  2.1 GB of 2.1 GB (100%)"},
      // The file grew while it was copied.
      {kIsoSize + kGiB, kIsoSize, later, "big.iso  2.1 GB of 2.1 GB (100%)"},
  };
  for (const auto& c : cases) {
    // A fresh amount for each case, all with the same start, so Add holds only that case's done
    // bytes.
    CFileAmount amount("big.iso", c.total, started);
    amount.Add(c.done);
    EXPECT_EQ(FileAmountText(amount, c.now), c.text);
  }
}

}  // namespace
}  // namespace ostrel
