/*
 * Tests ModifyLockedFile, which hands an edit function the file's current content and writes back
 * whatever it returns. Returning nullopt writes nothing. A missing file is passed to the edit as
 * empty and is created only if the edit returns text, while IfMissing::Skip never calls the edit.
 * By default chains of links are followed to the file, and a loop fails. LinkRule decides whether
 * a link at the path is followed, refused, or replaced by a plain file.
 */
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
  // A missing file with no change gives success, and no file is created.
  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), noChange));
  EXPECT_EQ(tree.Describe(), "") << "no empty file may be left behind";

  bool called = false;
  const auto write = [&](const std::string& old) -> std::optional<std::string> {
    called = true;
    return old + "x";
  };
  // With Skip and a missing file the call succeeds without calling the edit.
  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), write, IfMissing::Skip));
  EXPECT_FALSE(called);
  EXPECT_EQ(tree.Describe(), "");

  EXPECT_FALSE(ModifyLockedFile(tree.Path("a.txt"), write));
  EXPECT_EQ(tree.Describe(), "a.txt=x\n");
}

TEST(LockedFile, AMissingFolderIsAnErrorAndIsNotCreated) {
  TempTree tree;
  // A missing parent folder is an error, and the folder is not created.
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
  // two leads to one, which leads to real/a.txt. Only the final file changes, and both links
  // remain.
  EXPECT_FALSE(ModifyLockedFile(
      tree.Path("two"), [](const std::string&) { return std::string("new"); }));
  EXPECT_EQ(tree.Describe(),
            "loop -> loop\none -> real/a.txt\nreal/\nreal/a.txt=new\n"
            "two -> one\n");
  // loop points to itself and never reaches a file.
  EXPECT_EQ(ModifyLockedFile(tree.Path("loop"),
                             [](const std::string&) { return std::string(); }),
            std::errc::too_many_symbolic_link_levels);
}

// What each rule does with a link at the path, to a file and dangling: the
// edit's view of the old content, the call's result and the tree after.
TEST(LockedFile, EachLinkRuleMeetsALinkAsItSays) {
  struct Case {
    const char* what;
    LinkRule rule;
    const char* tree;
    bool refused;
    const char* seen;  // what the edit got; null when it was never called
    const char* after;
  };
  const Case cases[] = {
      {"follow: the target changes, the link stays", LinkRule::Follow,
       "a.txt=old\nln -> a.txt", false, "old", "a.txt=new\nln -> a.txt\n"},
      {"refuse: link and target as they were", LinkRule::Refuse,
       "a.txt=old\nln -> a.txt", true, nullptr, "a.txt=old\nln -> a.txt\n"},
      {"replace: a file in the link's place, the target as it was",
       LinkRule::Replace, "a.txt=old\nln -> a.txt", false, "",
       "a.txt=old\nln=new\n"},
      {"follow a dangling link: its target is made", LinkRule::Follow,
       "ln -> gone.txt", false, "", "gone.txt=new\nln -> gone.txt\n"},
      {"refuse a dangling link: nothing is made", LinkRule::Refuse,
       "ln -> gone.txt", true, nullptr, "ln -> gone.txt\n"},
      {"replace a dangling link: its target is not made", LinkRule::Replace,
       "ln -> gone.txt", false, "", "ln=new\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree(c.tree);
    std::optional<std::string> seen;
    const auto error = ModifyLockedFile(
        tree.Path("ln"),
        [&](const std::string& old) -> std::optional<std::string> {
          seen = old;
          return "new";
        },
        IfMissing::Create, c.rule);
    // The call fails exactly in the Refuse cases.
    EXPECT_EQ(static_cast<bool>(error), c.refused) << error.message();
    // Replace hands the edit "", not the old target's content. Following a dangling link also
    // hands "" and creates gone.txt.
    EXPECT_EQ(seen, c.seen ? std::optional<std::string>(c.seen) : std::nullopt);
    EXPECT_EQ(tree.Describe(), c.after);
  }
}

}  // namespace
}  // namespace ostrel::platform
