// The answers to `--help`, `-h` and `--version`, and which arguments get
// one: a reference never does. The built program's own answers are checked
// in ostrel_binary_test.cpp.
#include "app/information_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ostrel_generated/version.h"

namespace ostrel {
namespace {

TEST(InformationOptionsTest, UsageNamesBothReferenceFormsAndEveryStatus) {
  const std::string usage = UsageText();
  for (const char* expected :
       {"#N", "FOLDER", "absolute path", "Ostrel.ini", "XDG_CONFIG_HOME",
        "XDG_RUNTIME_DIR", "OSTREL_NO_GUI", "OSTREL_SHUTDOWN_COMMAND"}) {
    EXPECT_NE(usage.find(expected), std::string::npos) << expected;
  }
  // Every status a command-line run can end with, each at a line's start.
  for (const char* status :
       {"0 ",  "7 ",  "9 ",  "10 ", "19 ", "20 ",      "22 ",
        "23 ", "24 ", "27 ", "32 ", "37 ", "47 ",      "48 ",
        "49 ", "69 ", "70 ", "74 ", "75 ", "130, 143 "}) {
    EXPECT_NE(usage.find(std::string("\n  ") + status), std::string::npos)
        << status;
  }
  EXPECT_EQ(VersionText(), std::string("ostrel ") + kProgramVersion + "\n");
}

TEST(InformationOptionsTest, ReferencesAreNoOptions) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{
           {}, {"#1"}, {"/home/me/--help"}, {"/srv/site", "--version"}}) {
    EXPECT_EQ(InformationAnswer(arguments), std::nullopt)
        << ::testing::PrintToString(arguments);
  }
}

}  // namespace
}  // namespace ostrel
