// Reading the archivers' percentage out of what they print.
#include "engine/archive/archiver_percent.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

// Each output is fed whole and byte by byte: a pipe cuts it anywhere.
TEST(PercentReaderTest, LastPercentageOfEachOutput) {
  const struct {
    const char* label;
    std::string output;
    int percent;
  } cases[] = {
      {"nothing", "", -1},
      {"7-Zip's header only",
       "\n7-Zip (z) 26.02 (x64) : Copyright\nScanning the drive:\n", -1},
      // As 7zz -bsp1 writes into a pipe: a percentage, then backspaces
      // and blanks over it, then the next.
      {"7-Zip -bsp1",
       "Add new data to archive: 1 file\n\n  0%\b\b\b\b    \b\b\b\b  0% + "
       "big\b\b\b\b\b\b\b\b\b\b          \b\b\b\b\b\b\b\b\b\b  3% + big"
       "\b\b\b\b\b\b\b\b\b\b",
       3},
      {"carriage returns", "\r 12% 1 + a\r 57% 2 + b\r", 57},
      {"RAR", "Adding    a.txt      0%\b\b\b\b 42%\b\b\b\b100%\b\b\b\b  OK \n",
       100},
      {"a file name like a percentage", " 42% 3 + 50%\b\b\b\b", 42},
      {"a percentage inside a name", "\b\b 42% 1 + 99%.txt\nsub/77%\n", 42},
      {"over 100", "\r 42%\r150%\r", 42},
      {"digits without the sign", "\r 42%\r 60\r", 42},
      {"unfinished at the end", "\r 42%\r 61%", 42},
      {"no output the bar could use", "Everything is Ok\n", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CPercentReader whole;
    whole.Add(c.output);
    EXPECT_EQ(whole.Percent(), c.percent);

    CPercentReader pieces;
    for (const char byte : c.output) pieces.Add(std::string_view(&byte, 1));
    EXPECT_EQ(pieces.Percent(), c.percent);
  }
}

// A percentage that ends the output counts once the output has ended.
TEST(PercentReaderTest, LastWordCountsAtTheEnd) {
  CPercentReader reader;
  reader.Add("\r 42%\r 6");
  reader.Add("1%");
  EXPECT_EQ(reader.Percent(), 42);
  reader.End();
  EXPECT_EQ(reader.Percent(), 61);
}

}  // namespace
}  // namespace ostrel
