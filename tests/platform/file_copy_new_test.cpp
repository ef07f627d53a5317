// CopyFileToNew: the copy into a place that is still free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

// Uses lstat, so a link at the path is described as the link itself, not its target. A failing
// call is recorded as a test failure, and the zeroed struct is still returned.
struct stat StatusOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(FileCopyToNew, MakesTheFileWithItsContentModeAndTimes) {
  struct Case {
    std::string content;
    mode_t mode;
  };
  // 5 MiB plus 17 bytes, so the data does not end on a power-of-two boundary. The fixed seed 42
  // gives the same bytes on every run.
  std::string large(5 * 1024 * 1024 + 17, '\0');
  std::mt19937 random(42);
  for (char& c : large) c = char(random());
  const Case cases[] = {{"some content", 0644}, {"", 0600},
                        {"all bits", 0777},     {"read only", 0444},
                        {"set-id", 06755},      {large, 0640}};
  for (const Case& c : cases) {
    // The mode is printed in decimal, so a failure under 0644 shows 420.
    SCOPED_TRACE(c.mode);
    TempTree tree;
    tree.Write("src", c.content);
    const std::string source = tree.Path("src");
    ASSERT_EQ(chmod(source.c_str(), c.mode), 0);
    // Index 0 is the access time and index 1 the modification time. Only the modification time,
    // down to the nanosecond, is checked on the copy.
    const timespec times[2] = {{1600000000, 5}, {1234567891, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);

    // A false error_code means the copy succeeded.
    ASSERT_FALSE(CopyFileToNew(source, tree.Path("dst"), EntryKind::File));

    const struct stat copied = StatusOf(tree.Path("dst"));
    EXPECT_TRUE(S_ISREG(copied.st_mode));
    EXPECT_EQ(copied.st_mode & 07777, c.mode);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1234567891);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123456789);
    // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch in the 5 MiB case does not print both
    // strings.
    EXPECT_TRUE(tree.Read("dst") == c.content);
  }
}

TEST(FileCopyToNew, CopiesLinksAsLinks) {
  // In TempTree's text, "name=content" is a file, "name -> target" is a link and a trailing slash
  // is a folder. The folder dst exists beforehand to receive the copied links.
  TempTree tree("file=x\nln -> file\ndangling -> ../nowhere/at all\ndst/");
  const timespec times[2] = {{1600000000, 5}, {1500000000, 987654321}};
  ASSERT_EQ(
      utimensat(AT_FDCWD, tree.Path("ln").c_str(), times, AT_SYMLINK_NOFOLLOW),
      0);
  ASSERT_FALSE(
      CopyFileToNew(tree.Path("ln"), tree.Path("dst/ln"), EntryKind::Link));
  // A dangling link is copied too. Its text, blank included, comes out unchanged in the expected
  // description.
  ASSERT_FALSE(CopyFileToNew(tree.Path("dangling"), tree.Path("dst/dangling"),
                             EntryKind::Link));
  EXPECT_EQ(tree.Describe("dst"),
            "dangling -> ../nowhere/at all\nln -> file\n");
  EXPECT_EQ(StatusOf(tree.Path("dst/ln")).st_mtim.tv_nsec, 987654321);
}

// Whatever is at the target stays as it was, and nothing is written
// through it.
TEST(FileCopyToNew, AnythingAtTheTargetIsLeftAloneWithFileExists) {
  // The occupants are a file, a link to an existing file, a dangling link, an empty folder and a
  // folder with content. Each is met by both a file source and a link source, ten runs in all.
  const char* targets[] = {"dst=old", "dst -> victim", "dst -> gone", "dst/",
                           "dst/inside=1"};
  for (const char* target : targets) {
    for (const char* source : {"src=new", "src -> elsewhere"}) {
      SCOPED_TRACE(std::string(source) + " onto " + target);
      TempTree tree(std::string("victim=untouched\n") + source + "\n" + target);
      const std::string before = tree.Describe();
      // The kind passed matches what src really is, so the only reason left to fail is the
      // occupied target.
      const EntryKind kind =
          IsLink(tree.Path("src")) ? EntryKind::Link : EntryKind::File;
      EXPECT_EQ(CopyFileToNew(tree.Path("src"), tree.Path("dst"), kind),
                std::errc::file_exists);
      // The description covers the whole tree, including victim, so a write through a link at dst
      // would show up here.
      EXPECT_EQ(tree.Describe(), before);
    }
  }
}

TEST(FileCopyToNew, FailuresLeaveNoTarget) {
  TempTree tree("src=data\nfolder/\nln -> src");
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string source;
    EntryKind kind;
    std::errc error;
  };
  // Each case gives the kind the caller believes the source has. For example, src is a regular
  // file but is claimed to be a Link, which gives operation_not_supported.
  const Case cases[] = {
      {tree.Path("missing"), EntryKind::File,
       std::errc::no_such_file_or_directory},
      {tree.Path("fifo"), EntryKind::File, std::errc::operation_not_supported},
      {tree.Path("fifo"), EntryKind::Other, std::errc::operation_not_supported},
      {tree.Path("folder"), EntryKind::Folder,
       std::errc::operation_not_supported},
      // The listing said file, but a link is there now: it is not followed.
      {tree.Path("ln"), EntryKind::File,
       std::errc::too_many_symbolic_link_levels},
      {tree.Path("src"), EntryKind::Link, std::errc::operation_not_supported},
      // Created, then the read fails: the half copy goes again.
      {"/proc/self/mem", EntryKind::File, std::errc::io_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CopyFileToNew(c.source, tree.Path("dst"), c.kind), c.error);
    // IsLink is checked as well, because PathExists follows links and reports a dangling link as
    // absent.
    EXPECT_FALSE(IsLink(tree.Path("dst")) || PathExists(tree.Path("dst")));
  }
  // A missing parent folder gives no_such_file_or_directory.
  EXPECT_EQ(CopyFileToNew(tree.Path("src"), tree.Path("no-folder/dst"),
                          EntryKind::File),
            std::errc::no_such_file_or_directory);
}

// Files that report no size but have content (/proc) are read.
TEST(FileCopyToNew, CopiesFilesThatReportNoSize) {
  TempTree tree;
  std::ifstream in("/proc/version", std::ios::binary);
  const std::string expected(std::istreambuf_iterator<char>(in), {});
  // An empty reference would make the later comparison prove nothing, so the test stops here.
  ASSERT_FALSE(expected.empty());
  ASSERT_FALSE(
      CopyFileToNew("/proc/version", tree.Path("version"), EntryKind::File));
  EXPECT_EQ(tree.Read("version"), expected);
}

}  // namespace
}  // namespace ostrel::platform
