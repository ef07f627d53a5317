/*
 * Tests TempTree and ScopedEnv through their public calls only: trees are built from descriptions,
 * compared as a whole through Describe(), and torn down by leaving a scope. Each test checks what
 * a tree holds, and in one case what its destructor leaves behind. Files that must outlive a tree
 * sit in a second TempTree, which stays alive so it can be described afterwards.
 */
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"

namespace ostrel::testing {
namespace {

bool Exists(const std::string& path) {
  // lstat looks at a link itself, so a link whose target is gone still counts as existing, and
  // nothing outside the tree is followed.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

TEST(TempTree, DescribesWhatItMade) {
  // The description is indented and framed by blank lines, and the expected result shows both are
  // ignored; "src/empty" has no "=", so it becomes an empty file described back as "src/empty=".
  TempTree tree(R"(
    src/a.txt=hello
    src/empty
    src/sub/deep/
    src/ln -> a.txt
    src/odd=a=b -> c
    src/lines=one\ntwo\r\nback\\slash
    top/
  )");
  // Parents never named on their own, such as "src/sub/", still get a line each, and all lines
  // come in sorted order.
  EXPECT_EQ(tree.Describe(),
            "src/\n"
            "src/a.txt=hello\n"
            "src/empty=\n"
            "src/lines=one\\ntwo\\r\\nback\\\\slash\n"
            "src/ln -> a.txt\n"
            "src/odd=a=b -> c\n"
            "src/sub/\n"
            "src/sub/deep/\n"
            "top/\n");
  // The escapes are decoded in the file itself and written as escapes again by Describe().
  EXPECT_EQ(tree.Read("src/lines"), "one\ntwo\r\nback\\slash");
  EXPECT_EQ(tree.Describe("src/sub"), "deep/\n");
  EXPECT_EQ(tree.Describe("missing"), "");

  // Describe()'s output, fed back in as a description, rebuilds an equal tree.
  TempTree copy(tree.Describe());
  EXPECT_EQ(copy.Describe(), tree.Describe());
}

TEST(TempTree, WriteAndReadWholeFiles) {
  TempTree tree;
  // The content holds a zero byte, so it is built with an explicit length of three; the missing
  // parent folders are made by Write().
  tree.Write("new/folder/file", std::string("a\0b", 3));
  EXPECT_EQ(tree.Read("new/folder/file"), std::string("a\0b", 3));
  // The shorter second write replaces the whole file rather than only its start.
  tree.Write("new/folder/file", "short");
  EXPECT_EQ(tree.Read("new/folder/file"), "short");
  EXPECT_THROW(tree.Read("missing"), std::exception);
  EXPECT_THROW(tree.Make("/absolute=x"), std::exception);
}

TEST(TempTree, RemovesEverythingButWhatLinksPointTo) {
  TempTree outside("keep/file=precious");
  std::string root;
  {
    // Made in an inner scope so that its destructor has run before the checks below.
    TempTree tree("locked/inner/file=x\nlocked/out -> " + outside.Path("keep") +
                  "\nfile-link -> " + outside.Path("keep/file"));
    root = tree.Root();
    // With every bit taken from inner and write taken from locked, removal must still get through
    // folders it could not list or change as they stand.
    ASSERT_EQ(chmod(tree.Path("locked/inner").c_str(), 0), 0);
    ASSERT_EQ(chmod(tree.Path("locked").c_str(), 0555), 0);
  }
  EXPECT_FALSE(Exists(root));
  // The links into outside are gone with the tree, but their targets stay.
  EXPECT_EQ(outside.Describe(), "keep/\nkeep/file=precious\n");
}

TEST(TempTree, HonoursTmpdir) {
  TempTree base;
  const ScopedEnv tmpdir("TMPDIR", base.Root());
  TempTree tree;
  // rfind with position 0 is a prefix check: it returns 0 only when Root() starts with the base
  // root and a slash.
  EXPECT_EQ(tree.Root().rfind(base.Root() + "/", 0), 0u);
}

TEST(ScopedEnv, RestoresValueOrAbsence) {
  const char* name = "OSTREL_SCOPED_ENV_TEST";
  unsetenv(name);
  {
    const ScopedEnv set(name, "one");
    EXPECT_STREQ(getenv(name), "one");
    {
      const ScopedEnv unset(name, nullptr);
      EXPECT_EQ(getenv(name), nullptr);
    }
    EXPECT_STREQ(getenv(name), "one");
    {
      // An empty value is set and read back as "", which is not the same as absent.
      const ScopedEnv empty(name, std::string());
      EXPECT_STREQ(getenv(name), "");
    }
    EXPECT_STREQ(getenv(name), "one");
  }
  EXPECT_EQ(getenv(name), nullptr);
}

}  // namespace
}  // namespace ostrel::testing
