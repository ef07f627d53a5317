/*
 * Checks the console's text helpers on UTF-8 byte strings: shortening a path from the left to a
 * column count, replacing control characters, and splitting on line feeds.
 */
#include "ui/console/console_text.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(ConsoleTextTest, ShortenFromLeftKeepsTheEndAndWholeCharacters) {
  const std::string e = "\xC3\xA9";  // é, two bytes, one column
  const struct {
    std::string text;
    std::size_t columns;
    std::string shortened;
  } cases[] = {
      {"/a/b.txt", 8, "/a/b.txt"},
      {"/work/b.txt", 9, ".../b.txt"},
      {"/a/b.txt", 3, "..."},
      {"/a/b.txt", 2, ".."},
      {"/" + e + e + e + e + "/x", 7, "/" + e + e + e + e + "/x"},
      {"/" + e + e + e + e + "/x", 6, "..." + e + "/x"},
      {"/" + e + e + e + e + "/x", 5, ".../x"},
      {e + e + e, 3, e + e + e},
      {"abc\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "d",
       5,
       "...\xF0\x9F\x98\x80"
       "d"},
  };
  // The cases keep the end: "/work/b.txt" has 11 columns, so at 9 it keeps "..." plus the last 6;
  // each é is one column, so "/éééé/x" fits in 7, keeps "é/x" at 6 and "/x" at 5, and below three
  // columns even the dots are cut.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.columns));
    const std::string shortened = ShortenFromLeft(c.text, c.columns);
    EXPECT_EQ(shortened, c.shortened);
    // The width is checked apart from the exact string as well.
    EXPECT_LE(CountColumns(shortened), c.columns);
  }
}

TEST(ConsoleTextTest, ControlCharactersBecomeQuestionMarks) {
  // A carriage return before a line feed is dropped, a lone one becomes "?" like escape, tab and
  // delete, and line feeds stay.
  EXPECT_EQ(PrintableText("a\x1b[31mb\r\nc\n\td\x7f"), "a?[31mb\nc\n?d?");
  EXPECT_EQ(PrintableText("lone\rreturn"), "lone?return");
  // PrintableLine turns line feeds into "?" too, so "\r\n" gives two.
  EXPECT_EQ(PrintableLine("two\nlines\r\n"), "two?lines??");
  EXPECT_EQ(PrintableLine("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(ConsoleTextTest, SplitLinesKeepsEmptyLines) {
  // Empty text is one empty line, and a final line feed leaves an empty last entry.
  EXPECT_EQ(SplitLines(""), std::vector<std::string_view>{""});
  EXPECT_EQ(SplitLines("a\n\nb\n"),
            (std::vector<std::string_view>{"a", "", "b", ""}));
}

}  // namespace
}  // namespace ostrel
