#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/archive/archiver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {
namespace {

// A program the restore can start: a path to an executable file (in the
// window's quotes or not), or a bare name found on PATH.
TEST(ArchiverAvailableTest, OnlyAProgramThatCanRunIsAvailable) {
  TempTree tree("bin/packer=#!/bin/sh\nbin/plain.txt=x\nbin/folder/\n");
  ASSERT_EQ(chmod(tree.Path("bin/packer").c_str(), 0755), 0);
  ASSERT_EQ(chmod(tree.Path("bin/plain.txt").c_str(), 0644), 0);
  ScopedEnv path("PATH", tree.Path("bin"));
  const std::string packer = tree.Path("bin/packer");
  const struct {
    std::string archiver;
    bool available;
  } cases[] = {
      {packer, true},
      {'"' + packer + '"', true},
      {"packer", true},
      {"\"packer\"", true},
      {tree.Path("bin/missing"), false},
      {"missing", false},
      {tree.Path("bin/folder"), false},
      {tree.Path("bin/plain.txt"), false},  // no execute bit, even for root
      {"\"" + packer, false},               // a lone quote is part of the path
      {"", false},
      {"\"\"", false},
      {"non", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archiver);
    EXPECT_EQ(ArchiverAvailable(c.archiver), c.available);
  }
}

}  // namespace
}  // namespace ostrel::testing
