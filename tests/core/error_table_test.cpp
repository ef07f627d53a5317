#include "core/error_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace ostrel {
namespace {

std::set<int> NumbersWhere(bool (*pick)(const ErrorInfo&)) {
  std::set<int> numbers;
  for (int n = kFirstError; n <= kLastError; ++n) {
    if (pick(*FindError(n))) numbers.insert(n);
  }
  return numbers;
}

TEST(ErrorTable, CoversExactlyZeroToFortySix) {
  for (int n = 0; n <= 46; ++n) {
    const ErrorInfo* info = FindError(n);
    ASSERT_NE(info, nullptr) << n;
    ASSERT_NE(info->text, nullptr) << n;
  }
  for (int n : {-1, 47, INT_MIN, INT_MAX})
    EXPECT_EQ(FindError(n), nullptr) << n;
}

TEST(ErrorTable, TextsAreKeptVerbatim) {
  struct Case {
    int error;
    const char* caption;  // null: taken from the caller
    const char* text;
  };
  const Case cases[] = {
      {0, "New Project...", "Error #1 Project title can't be empty! "},
      {1, nullptr,
       "Error #1 You can't use any of the following characters:   ;  / : * ? "
       "\" < > |"},
      {2, "New Project...", "Error #2 Project path dosen't exist! "},
      {10, "Backup...",
       "Error #10\nFatal error The backup folder for this project was deleted "
       "by user!\nTo fix this issue run the program on it's visual interface "
       "and create a backup."},
      {13, "Restore...", "Error #13 Backup directory not found!\n"},
      {16, "Backup Exclusion...", "Error #16 You can't input \"||\" !"},
      {17, nullptr, "Error #17 You can only type:   ABC abc 123 . - _ |"},
      {25, "New Project...", "Error #3 Backup path can't be over the network!"},
      {35, nullptr, "Error #35 Multi selection is not allowed."},
      {42, "Change Project Path",
       "Error #42 Project path can't be same as Backup path!"},
      {44, "New Project...",
       "Error #44 Project title can't be \".\" or \"..\"!"},
      {46, "New Project...",
       "Error #46 A folder with this title already exists in the backup path!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const ErrorInfo* info = FindError(c.error);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(info->text), c.text);
    if (c.caption == nullptr) {
      EXPECT_EQ(info->caption, nullptr);
    } else {
      ASSERT_NE(info->caption, nullptr);
      EXPECT_EQ(std::string(info->caption), c.caption);
    }
  }
}

// Each text prints its own number, except the two that have always printed
// another one; a slipped row in the table shows up here.
TEST(ErrorTable, PrintedNumbersMatchExceptZeroAndTwentyFive) {
  for (int n = kFirstError; n <= kLastError; ++n) {
    const std::string text = FindError(n)->text;
    const int printed = n == 0 ? 1 : n == 25 ? 3 : n;
    const std::string prefix = "Error #" + std::to_string(printed);
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << n << ": " << text;
    const char after = text[prefix.size()];
    EXPECT_TRUE(after == ' ' || after == '\n') << n << ": " << text;
  }
}

TEST(ErrorTable, DisplayKindsIconsAndCallerCaptions) {
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              return i.display == ErrorDisplay::Balloon;
            }),
            (std::set<int>{0, 1, 2, 3, 4, 14, 15, 16, 17, 18, 25, 26, 43, 44,
                           45, 46}));
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              return i.display == ErrorDisplay::MessageBox &&
                     i.icon == MessageIcon::Warning;
            }),
            (std::set<int>{35, 36, 37, 38, 40, 41, 42}));
  // Everything else is an error icon: balloons always, boxes otherwise.
  EXPECT_EQ(NumbersWhere([](const ErrorInfo& i) {
              return i.icon != MessageIcon::Error &&
                     i.icon != MessageIcon::Warning;
            }),
            std::set<int>{});
  EXPECT_EQ(
      NumbersWhere([](const ErrorInfo& i) { return i.caption == nullptr; }),
      (std::set<int>{1, 17, 18, 35}));
}

}  // namespace
}  // namespace ostrel
