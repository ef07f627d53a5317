#include "platform/scratch_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

// Records come back as they went in, whatever their sizes: empty ones, ones
// longer than a read, and ones that a read cuts in two; and the file never
// has a name in its folder.
TEST(ScratchFile, RecordsComeBackInOrderAcrossReads) {
  testing::TempTree tree;
  const std::unique_ptr<CScratchFile> file = CScratchFile::Create(tree.Root());
  ASSERT_TRUE(file);
  std::vector<std::string> records = {"a", "", std::string(200'000, 'x'), "b"};
  for (int i = 0; i < 30'000; ++i)
    records.push_back("/project/src/file-" + std::to_string(i) + ".cpp");
  for (const std::string& record : records) file->Append(record);

  std::vector<std::string> read;
  EXPECT_TRUE(file->ForEach(
      [&read](std::string_view record) { read.emplace_back(record); }));
  EXPECT_EQ(read, records);
  EXPECT_EQ(tree.Describe(), "");

  // Added to after a reading, it reads whole again.
  file->Append("last");
  read.clear();
  EXPECT_TRUE(file->ForEach(
      [&read](std::string_view record) { read.emplace_back(record); }));
  ASSERT_EQ(read.size(), records.size() + 1);
  EXPECT_EQ(read.back(), "last");
}

TEST(ScratchFile, NoFolderNoFile) {
  EXPECT_FALSE(CScratchFile::Create("/nonexistent/folder"));
}

}  // namespace
}  // namespace ostrel::platform
