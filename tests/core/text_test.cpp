#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ostrel {
namespace {

TEST(Text, ParseLeadingInt) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 0},
      {"0", 0},
      {"12abc", 12},
      {"-3", -3},
      {"  +7", 7},
      {"\t-8x", -8},
      {"abc", 0},
      {"+", 0},
      {"-", 0},
      {"- 5", 0},  // the sign must touch the digits
      {"\n5", 0},  // a line break is no blank
      {"1 2", 1},
      {"0000000000000000000012", 12},  // many digits, small value
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", INT_MAX},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Text, ParseLeadingIntStopsAtTheViewsEnd) {
  const std::string text = "123456";
  EXPECT_EQ(ParseLeadingInt(std::string_view(text).substr(0, 3)), 123);
}

TEST(Text, EqualsNoCase) {
  EXPECT_TRUE(EqualsNoCase("Settings", "sETTINGS"));
  EXPECT_TRUE(EqualsNoCase("", ""));
  EXPECT_FALSE(EqualsNoCase("abc", "abd"));
  EXPECT_FALSE(EqualsNoCase("abc", "ab"));
  // Only letters fold: these pairs differ by the case bit but are not letters.
  EXPECT_FALSE(EqualsNoCase("[", "{"));
  EXPECT_FALSE(EqualsNoCase("@", "`"));
  // Non-ASCII bytes are compared as they are.
  EXPECT_FALSE(EqualsNoCase("\xC3\x89", "\xC3\xA9"));  // É and é
}

TEST(Text, Trim) {
  EXPECT_EQ(Trim(" \tabc \t"), "abc");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(Trim("\nabc\r"), "\nabc\r");
}

// Settings files and filter heads written on any system read the same.
TEST(TextTest, TextLinesEndAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string_view>;
  const struct {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\r", {"a", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextLines(c.text), c.lines) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace ostrel
