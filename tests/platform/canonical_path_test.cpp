#include "platform/canonical_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

// Runs the scope in another working folder and goes back at its end.
class ScopedWorkingFolder {
 public:
  explicit ScopedWorkingFolder(const std::string& folder)
      : m_strOld(std::filesystem::current_path().string()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingFolder() { std::filesystem::current_path(m_strOld); }
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

 private:
  std::string m_strOld;
};

// The temporary folder may itself lie behind a link (TMPDIR), so expected
// values start from its resolved form.
class CanonicalPathTest : public ::testing::Test {
 protected:
  CanonicalPathTest()
      : m_tree(R"(
          real/sub/deep/
          real/file=x
          to-real -> real
          to-sub -> real/sub
          to-file -> real/file
          dangling -> nowhere
        )"),
        m_strBase(std::filesystem::canonical(m_tree.Root()).string()) {}

  std::string Base(const std::string& relative) const {
    return m_strBase + "/" + relative;
  }

  TempTree m_tree;
  std::string m_strBase;
};

TEST_F(CanonicalPathTest, ResolvesLinksInTheExistingPart) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"real", "real"},
      {"real/sub/deep", "real/sub/deep"},
      {"to-real", "real"},
      {"to-real/sub/deep", "real/sub/deep"},
      {"to-sub/deep", "real/sub/deep"},
      {"to-file", "real/file"},
      {"real//sub/./deep/", "real/sub/deep"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanonicalPath(m_tree.Path(c.path)), Base(c.expected)) << c.path;
}

TEST_F(CanonicalPathTest, AppendsTheMissingRestByText) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"missing", "missing"},
      {"to-real/missing/deeper", "real/missing/deeper"},
      {"to-real/missing/./x/../y/", "real/missing/y"},
      {"to-sub/deep/new", "real/sub/deep/new"},
      {"real/file/below", "real/file/below"},
      // Links met again after ".." in the missing part are resolved too.
      {"missing/../to-sub/deep", "real/sub/deep"},
      {"to-real/missing/../../to-sub", "real/sub"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanonicalPath(m_tree.Path(c.path)), Base(c.expected)) << c.path;
}

TEST_F(CanonicalPathTest, DotDotAfterALinkLeavesTheLinkTarget) {
  // Physically "to-sub/.." is "real", not the folder holding the link.
  EXPECT_EQ(CanonicalPath(m_tree.Path("to-sub/..")), Base("real"));
  EXPECT_EQ(CanonicalPath(m_tree.Path("to-sub/../file")), Base("real/file"));
  EXPECT_EQ(CanonicalPath(m_tree.Path("to-sub/../new/x")), Base("real/new/x"));
}

TEST_F(CanonicalPathTest, RelativePathsStartAtTheWorkingFolder) {
  ScopedWorkingFolder inside(m_tree.Path("to-real"));
  EXPECT_EQ(CanonicalPath("sub"), Base("real/sub"));
  EXPECT_EQ(CanonicalPath("./sub/deep/"), Base("real/sub/deep"));
  EXPECT_EQ(CanonicalPath("new/one"), Base("real/new/one"));
  EXPECT_EQ(CanonicalPath("../to-sub"), Base("real/sub"));
  EXPECT_EQ(CanonicalPath(""), Base("real"));
  EXPECT_EQ(CanonicalPath("."), Base("real"));
}

TEST_F(CanonicalPathTest, RootAndDanglingLinks) {
  EXPECT_EQ(CanonicalPath("/"), "/");
  EXPECT_EQ(CanonicalPath("//"), "/");
  EXPECT_EQ(CanonicalPath("/.."), "/");
  // A dangling link resolves to nothing that exists: it stays as named.
  EXPECT_EQ(CanonicalPath(m_tree.Path("dangling")), Base("dangling"));
}

}  // namespace
}  // namespace ostrel::platform
