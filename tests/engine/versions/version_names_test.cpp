/*
 * Checks how versions are named and timed: FormatVersionNumber pads numbers, VersionName joins a
 * base name, the padded number and the local start date and minute, and OperationTimeFormat turns
 * the settings file's [Time] section into a strftime-style format that platform::FormatLocalTime
 * applies. Time zones are set through ScopedEnv on TZ, so each expectation depends on the zone in
 * force.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/profile_file.h"
#include "engine/versions/versions.h"
#include "platform/clock.h"
#include "projects/project_settings.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScopedEnv;
using testing::TempTree;

TEST(VersionNames, NumbersHaveFiveDigitsAtLeast) {
  struct Case {
    int number;
    const char* text;
  };
  // Zeros pad to five digits after any sign, so -7 gives "-00007"; wider numbers are never cut, as
  // INT_MAX shows.
  const Case cases[] = {
      {0, "00000"},
      {1, "00001"},
      {10, "00010"},
      {12, "00012"},
      {99, "00099"},
      {100, "00100"},
      {999, "00999"},
      {1000, "01000"},
      {9999, "09999"},
      {10000, "10000"},
      {12345, "12345"},
      {123456, "123456"},
      {INT_MAX, "2147483647"},
      {-7, "-00007"},
      {INT_MIN, "-2147483648"},
  };
  for (const Case& c : cases) {
    // The loop shares one EXPECT_EQ, so the trace names the number that failed.
    SCOPED_TRACE(c.number);
    EXPECT_EQ(FormatVersionNumber(c.number), c.text);
  }
}

TEST(VersionNames, NameIsBaseNumberAndLocalStartTime) {
  const std::time_t christmas = 1261751400;  // 25-12-2009 14:30 UTC
  {
    const ScopedEnv zone("TZ", "UTC");
    EXPECT_EQ(VersionName("Site", 12, christmas),
              "Site(00012);25-12-2009;14-30");
    // Fifty-nine seconds later the name still reads 14-30, since only minutes appear; an empty
    // base name leaves the name starting at the parenthesis.
    EXPECT_EQ(VersionName("", 123456, christmas + 59),
              "(123456);25-12-2009;14-30");
  }
  // Local time: the same moment is another day further east.
  const ScopedEnv zone("TZ", "Pacific/Kiritimati");
  EXPECT_EQ(VersionName("My Site", 1, christmas),
            "My Site(00001);26-12-2009;04-30");
}

// The format as a backup builds it from the settings file in the tree.
class OperationTimeFormatTest : public ::testing::Test {
 protected:
  std::string FormatFromFile() const {
    // The settings are reloaded on each call, so writes made through m_settings between calls are
    // seen.
    return OperationTimeFormat(CProjectSettings(m_tree.Root()).Load().Time());
  }

  TempTree m_tree;
  // m_settings edits the same backupSettings.ini that CProjectSettings reads from the tree root.
  CProfileFile m_settings{m_tree.Path("backupSettings.ini")};
};

TEST_F(OperationTimeFormatTest, BuiltFromTheThreeParts) {
  struct Case {
    const char* parts[3];
    const char* usa;  // null: the key is absent
    const char* format;
  };
  // Each chosen part adds its field and two spaces, and "Non" adds nothing; a USA of "1" or "2"
  // puts the month first, while "0" or no key puts the day first.
  const Case cases[] = {
      {{"Date", "Day Name", "Time"}, "0", "%d/%m/%Y  %A  %H:%M:%S  "},
      {{"Date", "Day Name", "Time"}, "1", "%m/%d/%Y  %A  %H:%M:%S  "},
      {{"Time", "Date", "Non"}, "2", "%H:%M:%S  %m/%d/%Y  "},
      {{"Non", "Time", "Non"}, "0", "%H:%M:%S  "},
      {{"Non", "Non", "Non"}, "1", ""},
      {{"Day Name", "Non", "Date"}, nullptr, "%A  %d/%m/%Y  "},
      // Not one of the offered values: kept as it stands.
      {{"non", "Non", "Non"}, "0", "non  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The section is cleared first, so one case's USA key cannot leak into the next case, which
    // may have none.
    ASSERT_TRUE(m_settings.DeleteSection("Time"));
    for (int part = 0; part < 3; ++part) {
      ASSERT_TRUE(m_settings.WriteIndexed("Time", part + 1, c.parts[part]));
    }
    if (c.usa != nullptr) {
      ASSERT_TRUE(m_settings.WriteString("Time", "USA", c.usa));
    }
    EXPECT_EQ(FormatFromFile(), c.format);
  }
}

// What the report shows for the default parts, and that an all-"Non" format
// leaves no operation time at all.
TEST_F(OperationTimeFormatTest, FormatsTheOperationTime) {
  const ScopedEnv zone("TZ", "UTC");
  m_tree.Write("backupSettings.ini",
               "[Time]\n1=Date\n2=Day Name\n3=Time\nUSA=0\n");
  // Date, Day Name and Time with USA=0 give "%d/%m/%Y  %A  %H:%M:%S  ", which renders in UTC as
  // shown.
  EXPECT_EQ(platform::FormatLocalTime(FormatFromFile(), 1261751400),
            "25/12/2009  Friday  14:30:00  ");

  m_tree.Write("backupSettings.ini", "[Time]\n1=Non\n2=Non\n3=Non\nUSA=1\n");
  EXPECT_EQ(platform::FormatLocalTime(FormatFromFile(), 1261751400), "");
}

}  // namespace
}  // namespace ostrel
