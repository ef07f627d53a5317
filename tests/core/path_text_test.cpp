/*
 * Checks the text helpers for slash-separated paths: adding or dropping one trailing slash,
 * splitting at the last slash, telling a single entry name from anything else, normalising
 * absolute paths, and deciding whether one path is the same as or inside another. Each test is a
 * table of inputs and outputs, and the failure message quotes the input.
 */
#include "core/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ostrel {
namespace {

using namespace std::string_view_literals;

// Each call adds or removes at most one slash: "/a//" becomes "/a/", and "/" becomes empty.
TEST(PathText, TrailingSlashIsAddedOrTakenAwayOnce) {
  struct Case {
    std::string_view path;
    std::string_view with;
    std::string_view without;
  };
  const Case cases[] = {
      {"", "/", ""},          {"/", "/", ""},          {"/a", "/a/", "/a"},
      {"/a/", "/a/", "/a"},   {"/a//", "/a//", "/a/"},  // one at a time
      {"a b", "a b/", "a b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithTrailingSlash(c.path), c.with) << '"' << c.path << '"';
    EXPECT_EQ(WithoutTrailingSlash(c.path), c.without) << '"' << c.path << '"';
  }
}

// A path ending in "/" has an empty last component, and a name without a slash has an empty part
// before it.
TEST(PathText, SplitsAtTheLastSlash) {
  struct Case {
    std::string_view path;
    std::string_view last;
    std::string_view upTo;
  };
  const Case cases[] = {
      {"", "", ""},
      {"name", "name", ""},
      {"/", "", "/"},
      {"/a", "a", "/"},
      {"/a/Site", "Site", "/a/"},
      {"/a/Site/", "", "/a/Site/"},
      {"rel/x.ini", "x.ini", "rel/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LastComponent(c.path), c.last) << '"' << c.path << '"';
    // UpToLastSlash keeps the slash itself, so concatenation rebuilds the input exactly, even for
    // "" and "/".
    EXPECT_EQ(UpToLastSlash(c.path), c.upTo) << '"' << c.path << '"';
    // The two halves always make the whole again.
    EXPECT_EQ(
        std::string(UpToLastSlash(c.path)) + std::string(LastComponent(c.path)),
        c.path);
  }
}

// Leading, trailing or inner dots are fine as long as the name is neither "." nor "..".
TEST(PathText, SingleComponentNamesExactlyOneEntry) {
  const std::string_view accepted[] = {"a", "a b", "...", ".a", "a..", "-"};
  for (const std::string_view name : accepted)
    EXPECT_TRUE(IsSingleComponent(name)) << '"' << name << '"';
  // The sv literals keep the zero byte inside the view. A plain literal would end at it and turn
  // "a\0b" into a test of "a".
  const std::string_view refused[] = {
      "", ".", "..", "a/b", "/", "a/", "/a", "../a", "a\0b"sv, "\0"sv,
  };
  for (const std::string_view name : refused)
    EXPECT_FALSE(IsSingleComponent(name))
        << '"' << std::string(name) << "\" (" << name.size() << " bytes)";
}

// On an absolute path ".." cannot climb above the root, so "/.." and "/a/../.." both end at "/".
// Only exactly "." and ".." are applied, so "..." and "..b" stay as names.
TEST(PathText, NormaliseAppliesDotsAndDropsEmptyComponents) {
  struct Case {
    std::string_view path;
    std::string_view normalised;
  };
  const Case cases[] = {
      {"/", "/"},
      {"//", "/"},
      {"/a/b/", "/a/b"},
      {"/a//b", "/a/b"},
      {"/a/./b/.", "/a/b"},
      {"/a/b/..", "/a"},
      {"/a/b/../../c", "/c"},
      {"/..", "/"},
      {"/../../a", "/a"},
      {"/a/../..", "/"},
      {"/a/.../b", "/a/.../b"},  // three dots is a name
      {"/a/..b/c", "/a/..b/c"},
      // Relative paths are left as they are.
      {"", ""},
      {"a/../b", "a/../b"},
      {"./a/", "./a/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalisePathText(c.path), c.normalised) << '"' << c.path << '"';
}

// Containment is decided by whole components: "/ab" starts with the text "/a" yet is not inside
// it, and "/" contains every absolute path.
TEST(PathText, SameOrInsideComparesWholeComponents) {
  struct Case {
    std::string_view inner;
    std::string_view outer;
    bool inside;
  };
  const Case cases[] = {
      {"/a", "/a", true},
      {"/a/b", "/a", true},
      {"/a/b/c", "/a", true},
      {"/ab", "/a", false},
      {"/a", "/a/b", false},
      {"/b", "/a", false},
      {"/a/bc", "/a/b", false},
      {"/", "/", true},
      {"/a", "/", true},
      {"/x/y/z", "/", true},
      {"/", "/a", false},
      // A trailing "/" on either side changes nothing.
      {"/a/b/", "/a", true},
      {"/a/b", "/a/", true},
      {"/ab", "/a/", false},
      // Not absolute: never inside anything.
      {"", "/", false},
      {"a/b", "a", false},
      {"/a", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSameOrInside(c.inner, c.outer), c.inside)
        << '"' << c.inner << "\" in \"" << c.outer << '"';
}

}  // namespace
}  // namespace ostrel
