// What the copy engine tells a progress about a large file: the file is
// handed over, with its size, before its data moves, and the amount it
// grows ends complete once the copy is done, so a view can show how far a
// long copy is. Files below the size a view could follow are not handed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/copy/folder_tree.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::ScriptedProgress;
using testing::TempTree;

constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;

// Each large file handed over, as it stood when it was handed.
class LargeFileRecorder final : public ScriptedProgress {
 public:
  struct Handed {
    std::shared_ptr<const CFileAmount> amount;
    std::uint64_t doneThen;
    bool endedThen;
  };
  void SetLargeFile(std::shared_ptr<const CFileAmount> amount) override {
    std::lock_guard lock(m_mutex);
    m_handed.push_back({amount, amount->Done(), amount->Ended()});
  }
  std::vector<Handed> HandedFiles() {
    std::lock_guard lock(m_mutex);
    return m_handed;
  }

 private:
  std::mutex m_mutex;
  std::vector<Handed> m_handed;
};

// A file of `size` bytes, mostly a hole, that ends in "end".
void MakeSparseFile(const TempTree& tree, const std::string& relative,
                    std::uint64_t size) {
  tree.Make(relative);
  ASSERT_EQ(truncate(tree.Path(relative).c_str(), off_t(size - 3)), 0);
  std::FILE* file = std::fopen(tree.Path(relative).c_str(), "ab");
  ASSERT_NE(file, nullptr);
  EXPECT_GE(std::fputs("end", file), 0);
  ASSERT_EQ(std::fclose(file), 0);
}

TEST(LargeFileProgress, HandsALargeFileOverBeforeItsDataMovesAndEndsItWhole) {
  TempTree tree("project/small.txt=abc\nproject/sub/\ncopy/");
  const std::uint64_t bigSize = 48 * kMiB;
  MakeSparseFile(tree, "project/sub/big.iso", bigSize);
  MakeSparseFile(tree, "project/sub/mid.bin", 15 * kMiB);
  LargeFileRecorder progress;
  int failures = -1;

  EXPECT_EQ(
      CopyFolder(tree.Path("project"), tree.Path("copy"), progress, &failures),
      kCopyDone);

  EXPECT_EQ(failures, 0);
  const std::vector<LargeFileRecorder::Handed> handed = progress.HandedFiles();
  ASSERT_EQ(handed.size(), 1u);
  const CFileAmount& amount = *handed[0].amount;
  EXPECT_EQ(amount.Name(), "big.iso");
  EXPECT_EQ(amount.Total(), bigSize);
  EXPECT_EQ(handed[0].doneThen, 0u);
  EXPECT_FALSE(handed[0].endedThen);
  EXPECT_EQ(amount.Done(), bigSize);
  EXPECT_TRUE(amount.Ended());
  struct stat copied;
  ASSERT_EQ(stat(tree.Path("copy/sub/big.iso").c_str(), &copied), 0);
  EXPECT_EQ(std::uint64_t(copied.st_size), bigSize);
}

}  // namespace
}  // namespace ostrel
