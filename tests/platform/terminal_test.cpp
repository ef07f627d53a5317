/*
 * Checks IsTerminal and TerminalColumns on a 37-column pseudo-terminal and on an ordinary
 * temporary file, whose width reads as 0.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/pseudo_terminal.h"

namespace ostrel::platform {
namespace {

TEST(Terminal, TellsATerminalAndItsWidthFromAFile) {
  testing::PseudoTerminal terminal(37);
  EXPECT_TRUE(IsTerminal(terminal.Stream()));
  EXPECT_EQ(TerminalColumns(terminal.Stream()), 37u);

  std::FILE* file = std::tmpfile();
  EXPECT_FALSE(IsTerminal(file));
  EXPECT_EQ(TerminalColumns(file), 0u);
  std::fclose(file);
}

}  // namespace
}  // namespace ostrel::platform
