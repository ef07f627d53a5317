// -snld20 (write links that climb with "..") goes only to a 7-Zip that
// takes it; p7zip's 7z and 7za stop at it with a command line error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/archive/archiver.h"
#include "tests/engine/archive/standin_archiver.h"

namespace ostrel::testing {
namespace {

class ArchiverSwitchTest : public TrustedTreeTest {
 protected:
  bool PassesSnld20(const std::string& archiver) {
    const ArchiverCommand command = StagingExtractCommand(
        "V", m_tree.Path("bak") + "/", m_tree.Path("stage"), archiver, "7-Zip");
    const auto& arguments = command.arguments;
    return std::find(arguments.begin(), arguments.end(), "-snld20") !=
           arguments.end();
  }
};

// Each stand-in notes every call in its own log; the one like p7zip ends
// with 7-Zip's status for a command line error when it meets the switch.
TEST_F(ArchiverSwitchTest, Snld20FollowsTheProgramsAnswer) {
  const struct {
    const char* name;
    const char* onSnld20;
    bool passed;
  } cases[] = {
      {"p7zip-like", "exit 7", false},
      {"takes-it", "exit 0", true},
      // Any other answer is no command line error: the switch stays.
      {"fails-otherwise", "exit 2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = m_tree.Path(std::string(c.name) + ".log");
    const std::string archiver =
        Script(c.name, "echo \"$*\" >> '" + log +
                           "'\nfor a; do [ \"$a\" = -snld20 ] && " +
                           c.onSnld20 + "; done\nexit 0");
    EXPECT_EQ(PassesSnld20(archiver), c.passed);
    EXPECT_EQ(PassesSnld20('"' + archiver + '"'), c.passed);
    // Asked once per program, however often a restore is prepared.
    const std::string calls = m_tree.Read(std::string(c.name) + ".log");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 1) << calls;
  }
}

// A program that cannot be asked (missing, or one others could change and
// that is therefore never run) keeps the switch: its restore fails anyway.
TEST_F(ArchiverSwitchTest, ProgramNotAskedKeepsTheSwitch) {
  const std::string unsafe = Script("unsafe", "echo asked > asked; exit 7");
  ASSERT_EQ(chmod(unsafe.c_str(), 0777), 0);
  EXPECT_TRUE(PassesSnld20(m_tree.Path("missing")));
  EXPECT_TRUE(PassesSnld20(unsafe));
  EXPECT_EQ(m_tree.Describe(),
            "unsafe=#!/bin/sh\\necho asked > asked; exit 7\\n\n");
}

}  // namespace
}  // namespace ostrel::testing
