#include "platform/locked_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

TEST(LockedFile, TheEditSeesTheWholeFileAndItsResultReplacesIt) {
  TempTree tree(R"(a.txt=one\ntwo\n)");
  std::string seen;
  const auto error = ModifyLockedFile(
      tree.Path("a.txt"),
      [&](const std::string& old) -> std::optional<std::string> {
        seen = old;
        return old + "three\n";
      });
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(seen, "one\ntwo\n");
  EXPECT_EQ(tree.Describe(), R"(a.txt=one\ntwo\nthree\n)"
                             "\n");
}

TEST(LockedFile, AMissingFileIsCreatedOnlyWhenTheEditWrites) {
  TempTree tree;
  const auto noChange = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
  };
  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), noChange));
  EXPECT_EQ(tree.Describe(), "") << "no empty file may be left behind";

  bool called = false;
  const auto write = [&](const std::string& old) -> std::optional<std::string> {
    called = true;
    return old + "x";
  };
  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), write, IfMissing::Skip));
  EXPECT_FALSE(called);
  EXPECT_EQ(tree.Describe(), "");

  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), write));
  EXPECT_EQ(tree.Describe(), "a.txt=x\n");
}

TEST(LockedFile, AMissingFolderIsAnErrorAndIsNotCreated) {
  TempTree tree;
  const auto error =
      ModifyLockedFile(tree.Path("no/a.txt"),
                       [](const std::string&) { return std::string("x"); });
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(tree.Describe(), "");
}

TEST(LockedFile, ChainsOfLinksAreFollowedToTheFile) {
  TempTree tree(R"(real/a.txt=old
                   one -> real/a.txt
                   two -> one
                   loop -> loop)");
  EXPECT_FALSE(ModifyLockedFile(
      tree.Path("two"), [](const std::string&) { return std::string("new"); }));
  EXPECT_EQ(tree.Describe(),
            "loop -> loop\none -> real/a.txt\nreal/\nreal/a.txt=new\n"
            "two -> one\n");
  EXPECT_EQ(ModifyLockedFile(tree.Path("loop"),
                             [](const std::string&) { return std::string(); }),
            std::errc::too_many_symbolic_link_levels);
}

}  // namespace
}  // namespace ostrel::platform
