/*
 * Tests for FormatLocalTime and Now. Formatting must follow the TZ variable but ignore both LANG
 * and the process locale, so names come out in English. Empty and plain formats pass through
 * unchanged, and a long result comes back whole. Each test sets its environment through scoped
 * objects that undo the change when they leave scope.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/support/scoped_env.h"

namespace ostrel::platform {
namespace {

using testing::ScopedEnv;

constexpr std::time_t kTuesday = 1700000000;  // 2023-11-14 22:13:20 UTC

// Switches the process to a non-English locale where the machine has one
// (a window toolkit does this at start-up).
class ScopedLocale {
 public:
  // The current locale name is saved before any switch so the destructor can restore it; if no
  // listed locale exists, the process stays in its current locale.
  ScopedLocale() : m_strOld(setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
      if (setlocale(LC_ALL, name)) return;
  }
  ~ScopedLocale() { setlocale(LC_ALL, m_strOld.c_str()); }

 private:
  std::string m_strOld;
};

TEST(Clock, FormatsLocalTimeInTheCLocale) {
  const ScopedEnv zone("TZ", "UTC");
  const ScopedEnv lang("LANG", "de_DE.UTF-8");
  const ScopedLocale locale;
  EXPECT_EQ(FormatLocalTime("%d-%m-%Y;%H-%M", kTuesday), "14-11-2023;22-13");
  // English day, month and AM/PM names show that neither LANG nor the switched locale reach the
  // formatting.
  EXPECT_EQ(FormatLocalTime("%A %B %p", kTuesday), "Tuesday November PM");
  EXPECT_EQ(FormatLocalTime("", kTuesday), "");
  EXPECT_EQ(FormatLocalTime("plain", kTuesday), "plain");
}

TEST(Clock, FollowsTheTimeZone) {
  const ScopedEnv zone("TZ", "Asia/Tokyo");
  // Tokyo is nine hours ahead of UTC, so 22:13 on the 14th becomes 07:13 on the 15th.
  EXPECT_EQ(FormatLocalTime("%Y-%m-%d %H:%M", kTuesday), "2023-11-15 07:13");
}

TEST(Clock, LongResultsAreWhole) {
  const ScopedEnv zone("TZ", "UTC");
  std::string format;
  std::string expected;
  // 2000 repetitions of the eight-character "Tuesday;" give a 16000-character result.
  for (int i = 0; i < 2000; ++i) {
    format += "%A;";
    expected += "Tuesday;";
  }
  EXPECT_EQ(FormatLocalTime(format, kTuesday), expected);
}

TEST(Clock, NowIsTheSystemTime) {
  // Now must fall between two reads of std::time taken around it.
  const std::time_t before = std::time(nullptr);
  const std::time_t now = Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, std::time(nullptr));
}

}  // namespace
}  // namespace ostrel::platform
