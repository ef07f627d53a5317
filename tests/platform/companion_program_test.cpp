/*
 * Tests for finding and starting a companion program. The search places are the executable's own
 * folder first, then the given relative folder resolved from that folder. A failed process
 * replacement returns the system's error text.
 */
#include "platform/companion_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/user_paths.h"

namespace ostrel::platform {
namespace {

TEST(CompanionProgramTest, LooksBesideTheProgramThenInItsInstalledFolder) {
  const std::string folder =
      std::filesystem::path(ExecutablePath()).parent_path().string();
  // "../libexec/pkg" is resolved from the executable's folder, so the second place starts at that
  // folder's parent.
  const std::string up = std::filesystem::path(folder).parent_path().string();
  EXPECT_EQ(CompanionProgramPlaces("helper", "../libexec/pkg"),
            (std::vector<std::string>{folder + "/helper",
                                      up + "/libexec/pkg/helper"}));
  // No search place holds this name, so the result is an empty string.
  EXPECT_EQ(FindCompanionProgram("no-such-helper", "../libexec/pkg"), "");
}

TEST(CompanionProgramTest, AFailedReplacementReturnsTheReason) {
  EXPECT_EQ(ReplaceProcess("/nonexistent/program", {"program"}),
            "No such file or directory");
}

}  // namespace
}  // namespace ostrel::platform
