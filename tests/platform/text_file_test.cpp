/*
 * Tests ReadTextFile and ReplaceTextFile, which return an error value that is empty on success, on
 * files in a TempTree. It also checks their use together with WriteProfileString on one file.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/profile.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

TEST(TextFile, ReadingAMissingFileFailsAndCreatesNothing) {
  TempTree tree;
  std::string content = "stale";
  EXPECT_EQ(ReadTextFile(tree.Path("missing.txt"), content),
            std::errc::no_such_file_or_directory);
  // A failed read still clears the string it was given, as the stale text shows.
  EXPECT_EQ(content, "");
  EXPECT_EQ(tree.Describe(), "");
}

TEST(TextFile, ReplaceCreatesOrReplacesKeepingPermissionBits) {
  TempTree tree;
  const std::string path = tree.Path("list.txt");
  ASSERT_FALSE(ReplaceTextFile(path, ""));
  // Replacing with empty text still creates the file.
  EXPECT_EQ(tree.Describe(), "list.txt=\n") << "an empty file is still made";
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_FALSE(ReplaceTextFile(path, "a\nb\n"));
  std::string content;
  ASSERT_FALSE(ReadTextFile(path, content));
  EXPECT_EQ(content, "a\nb\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The 0600 set before the second replace survives it, so the replacement keeps the old file's
  // permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Exclusions.ini is written both ways: the filter lines whole, the keys one
// by one.
TEST(TextFile, ReplaceAndProfileWritesComposeOnOneFile) {
  TempTree tree;
  const std::string path = tree.Path("Exclusions.ini");
  ASSERT_TRUE(WriteProfileString(path, "Exclusions", "Files", "1"));
  std::string content;
  ASSERT_FALSE(ReadTextFile(path, content));
  // The filter lines are put before whatever the profile write left in the file.
  ASSERT_FALSE(ReplaceTextFile(path, ".obj\nDebug\n" + content));
  ASSERT_TRUE(WriteProfileString(path, "Exclusions", "Folders", "0"));
  // The later profile write finds its section after the filter lines and adds Folders under it,
  // leaving those lines in place.
  EXPECT_EQ(tree.Read("Exclusions.ini"),
            ".obj\nDebug\n[Exclusions]\nFiles=1\nFolders=0\n");
}

TEST(TextFile, ReplaceInAMissingFolderFails) {
  TempTree tree;
  // A true result means an error was returned, and no folder or file is created.
  EXPECT_TRUE(ReplaceTextFile(tree.Path("no/a.txt"), "x"));
  EXPECT_EQ(tree.Describe(), "");
}

}  // namespace
}  // namespace ostrel::platform
