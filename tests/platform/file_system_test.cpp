/*
 * Tests the folder, copy, attribute and query functions against real temporary trees built by
 * TempTree. The helpers read raw lstat results, so links are inspected as themselves. Listed turns
 * ListFolder's entries into sorted "name:kind" strings, so the order a directory returns does not
 * matter. The copy tests cover content, mode and nanosecond times; links copied as links;
 * replacing whatever sits at the target without writing through links; and failures that leave the
 * tree as it was. The attribute and query tests pin exactly which mode bits change and how links
 * are followed.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>

#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using testing::TempTree;

// lstat describes a link itself. On failure the failure is recorded and a zeroed struct is
// returned, so checks on its fields fail as well.
struct stat LinkStatus(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// Keeps the permission, set-id and sticky bits and drops the type bits. For example, a folder with
// st_mode 040755 gives 0755.
mode_t ModeBits(const std::string& path) {
  return LinkStatus(path).st_mode & 07777;
}

// The access time is always the same fixed value, and only the modification time is chosen.
// Passing AT_SYMLINK_NOFOLLOW as flags sets the times on a link rather than on its target.
void SetTimes(const std::string& path, timespec modified, int flags = 0) {
  const timespec times[2] = {{1600000000, 5}, modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, flags), 0) << path;
}

// Sorted because the order of directory entries is not defined.
std::vector<std::string> Listed(const std::string& folder) {
  std::vector<FolderEntry> entries;
  EXPECT_FALSE(ListFolder(folder, entries));
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) {
    // Every kind beyond the three named, such as a fifo, prints as "other".
    const char* kind = entry.kind == EntryKind::File     ? "file"
                       : entry.kind == EntryKind::Folder ? "folder"
                       : entry.kind == EntryKind::Link   ? "link"
                                                         : "other";
    names.push_back(entry.name + ":" + kind);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSystemList, ReportsLinksAsLinksWhateverTheyPointTo) {
  TempTree tree(R"(
    dir/file=x
    dir/sub/
    dir/to-sub -> sub
    dir/to-file -> file
    dir/dangling -> nowhere
  )");
  // The fifo is made with mkfifo next to the described entries. The expected list then shows links
  // reported as links, whether they point at a folder, a file or nothing.
  ASSERT_EQ(mkfifo(tree.Path("dir/fifo").c_str(), 0600), 0);
  EXPECT_EQ(
      Listed(tree.Path("dir")),
      (std::vector<std::string>{"dangling:link", "fifo:other", "file:file",
                                "sub:folder", "to-file:link", "to-sub:link"}));
  // An empty folder lists with no entries at all, so "." and ".." are not reported.
  EXPECT_TRUE(Listed(tree.Path("dir/sub")).empty());
}

TEST(FileSystemList, MissingFolderIsAnErrorAndLeavesNoEntries) {
  TempTree tree("a=1");
  // Pre-filled with a stale entry, to show that a failing call empties the vector.
  std::vector<FolderEntry> entries{{"stale", EntryKind::File}};
  EXPECT_EQ(ListFolder(tree.Path("missing"), entries),
            std::errc::no_such_file_or_directory);
  EXPECT_TRUE(entries.empty());
  // A regular file given as the folder fails with not_a_directory, which is distinct from the
  // missing case.
  EXPECT_EQ(ListFolder(tree.Path("a"), entries), std::errc::not_a_directory);
}

TEST(FileSystemCopy, KeepsContentModeAndNanosecondTimes) {
  TempTree tree("src=some content");
  const std::string source = tree.Path("src");
  ASSERT_EQ(chmod(source.c_str(), 0751), 0);
  SetTimes(source, {1234567891, 123456789});

  ASSERT_FALSE(CopyFile(source, tree.Path("dst")));

  const struct stat copied =
      LinkStatus(tree.Path("dst"));  // before reading moves atime
  EXPECT_EQ(tree.Read("dst"), "some content");
  EXPECT_TRUE(S_ISREG(copied.st_mode));
  EXPECT_EQ(copied.st_mode & 07777, 0751u);
  EXPECT_EQ(copied.st_mtim.tv_sec, 1234567891);
  EXPECT_EQ(copied.st_mtim.tv_nsec, 123456789);
  // Only the whole seconds of the carried-over access time are compared.
  EXPECT_EQ(copied.st_atim.tv_sec, 1600000000);
}

TEST(FileSystemCopy, EmptyFileStaysEmpty) {
  // dst starts with content, so the empty copy must cut it down to nothing.
  TempTree tree("src=\ndst=old content");
  ASSERT_FALSE(CopyFile(tree.Path("src"), tree.Path("dst")));
  EXPECT_EQ(tree.Read("dst"), "");
}

TEST(FileSystemCopy, LargeFileIsByteIdentical) {
  TempTree tree;
  std::string data(5 * 1024 * 1024 + 17, '\0');
  std::mt19937 random(42);
  for (char& c : data) c = char(random());
  tree.Write("big", data);
  tree.Write("dst", std::string(9 * 1024 * 1024, 'x'));  // longer: must shrink

  ASSERT_FALSE(CopyFile(tree.Path("big"), tree.Path("dst")));
  // EXPECT_TRUE keeps a failure from printing megabytes of data.
  EXPECT_TRUE(tree.Read("dst") == data);
}

// Between file systems the kernel copies no ranges: the slower ways take
// over and must give the same file.
TEST(FileSystemCopy, CopiesAcrossFileSystems) {
  TempTree tree;
  struct stat shm {
  }, here{};
  // Skipped when /dev/shm is missing or sits on the same device as the tree, since then no second
  // file system would be involved.
  if (stat("/dev/shm", &shm) != 0 || stat(tree.Root().c_str(), &here) != 0 ||
      shm.st_dev == here.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  std::string data(3 * 1024 * 1024 + 5, '\0');
  std::mt19937 random(7);
  for (char& c : data) c = char(random());
  // The process id keeps concurrent test runs from sharing one source name in /dev/shm.
  const std::string source =
      "/dev/shm/ostrel-copy-test-" + std::to_string(getpid());
  {
    // The inner scope closes the stream, so the data is flushed before the copy reads it.
    std::ofstream out(source, std::ios::binary);
    out.write(data.data(), std::streamsize(data.size()));
  }
  const std::error_code error = CopyFile(source, tree.Path("copy"));
  // Removed before the assertion, which may return early, so no file is left in /dev/shm.
  unlink(source.c_str());
  ASSERT_FALSE(error) << error.message();
  EXPECT_TRUE(tree.Read("copy") == data);
}

// Files that report no size but have content (/proc) are read.
TEST(FileSystemCopy, CopiesFilesThatReportNoSize) {
  TempTree tree;
  std::ifstream in("/proc/version", std::ios::binary);
  const std::string expected(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(expected.empty());
  ASSERT_FALSE(CopyFile("/proc/version", tree.Path("version")));
  EXPECT_EQ(tree.Read("version"), expected);
}

TEST(FileSystemCopy, CopiesLinksAsLinksWithTheirTimes) {
  TempTree tree(R"(
    src/file=x
    src/ln -> file
    src/dangling -> ../nowhere/at all
    dst/
  )");
  SetTimes(tree.Path("src/ln"), {1500000000, 987654321}, AT_SYMLINK_NOFOLLOW);

  ASSERT_FALSE(CopyFile(tree.Path("src/ln"), tree.Path("dst/ln")));
  // The dangling target holds a ".." and a blank, and is expected back unchanged.
  ASSERT_FALSE(CopyFile(tree.Path("src/dangling"), tree.Path("dst/dangling")));

  EXPECT_EQ(tree.Describe("dst"),
            "dangling -> ../nowhere/at all\nln -> file\n");
  const struct stat link = LinkStatus(tree.Path("dst/ln"));
  EXPECT_EQ(link.st_mtim.tv_sec, 1500000000);
  EXPECT_EQ(link.st_mtim.tv_nsec, 987654321);
}

// The target's old state, and what must hold after copying over it.
struct Overwrite {
  const char* name;
  const char* source;  // description line of "src"
  const char* target;  // description line of "dst"
  // The complete Describe output after the copy, with entries in name order.
  const char* expected;
};

// gtest calls PrintTo to show a parameter in messages. Printing only the name avoids dumping the
// raw pointers.
void PrintTo(const Overwrite& overwrite, std::ostream* out) {
  *out << overwrite.name;
}

class FileSystemCopyOver : public ::testing::TestWithParam<Overwrite> {};

TEST_P(FileSystemCopyOver, ReplacesWithoutWritingThroughLinks) {
  // victim sits beside the target, so a write through a link at dst would change its "untouched"
  // content.
  TempTree tree(std::string("victim=untouched\n") + GetParam().source + "\n" +
                GetParam().target);
  ASSERT_FALSE(CopyFile(tree.Path("src"), tree.Path("dst")));
  EXPECT_EQ(tree.Describe(), GetParam().expected);
}

// In every case where dst was a link, the expected result has dst replaced and victim untouched.
// For example, FileOverLink ends with dst as a regular file holding "new".
INSTANTIATE_TEST_SUITE_P(
    Targets, FileSystemCopyOver,
    ::testing::Values(
        Overwrite{"FileOverFile", "src=new", "dst=old and longer",
                  "dst=new\nsrc=new\nvictim=untouched\n"},
        Overwrite{"FileOverLink", "src=new", "dst -> victim",
                  "dst=new\nsrc=new\nvictim=untouched\n"},
        Overwrite{"FileOverDanglingLink", "src=new", "dst -> gone",
                  "dst=new\nsrc=new\nvictim=untouched\n"},
        Overwrite{"LinkOverFile", "src -> victim", "dst=old",
                  "dst -> victim\nsrc -> victim\nvictim=untouched\n"},
        Overwrite{"LinkOverLink", "src -> elsewhere", "dst -> victim",
                  "dst -> elsewhere\nsrc -> elsewhere\nvictim=untouched\n"}),
    [](const ::testing::TestParamInfo<Overwrite>& info) {
      // The name becomes the test's suffix, e.g.
      // Targets/FileSystemCopyOver.ReplacesWithoutWritingThroughLinks/FileOverLink.
      return info.param.name;
    });

TEST(FileSystemCopy, ReplacesAReadOnlyTarget) {
  TempTree tree("src=new\ndst=old");
  ASSERT_EQ(chmod(tree.Path("src").c_str(), 0644), 0);
  // For a non-root user, opening a 0444 file for writing is refused. The copy must still succeed,
  // and dst must take the source's 0644.
  ASSERT_EQ(chmod(tree.Path("dst").c_str(), 0444), 0);
  ASSERT_FALSE(CopyFile(tree.Path("src"), tree.Path("dst")));
  EXPECT_EQ(tree.Read("dst"), "new");
  EXPECT_EQ(ModeBits(tree.Path("dst")), 0644u);
}

TEST(FileSystemCopy, ReplacesAFifoAtTheTargetWithoutWaiting) {
  TempTree tree("src=new");
  // Opening a fifo for writing waits until a reader appears. The test requires that this fifo be
  // replaced by a file holding "new".
  ASSERT_EQ(mkfifo(tree.Path("dst").c_str(), 0600), 0);
  ASSERT_FALSE(CopyFile(tree.Path("src"), tree.Path("dst")));
  EXPECT_EQ(tree.Read("dst"), "new");
}

TEST(FileSystemCopy, FailuresLeaveNoTargetAndHarmNothing) {
  TempTree tree("src=data\nfolder/inside=kept");
  ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
  const std::string before = tree.Describe();

  EXPECT_EQ(CopyFile(tree.Path("missing"), tree.Path("dst")),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(CopyFile(tree.Path("fifo"), tree.Path("dst")),
            std::errc::operation_not_supported);
  // Only some error is required when copying onto an existing folder or into a missing one.
  EXPECT_TRUE(CopyFile(tree.Path("src"), tree.Path("folder")));
  EXPECT_TRUE(CopyFile(tree.Path("src"), tree.Path("no-such-folder/dst")));

  EXPECT_EQ(tree.Describe(), before);
}

TEST(FileSystemCopy, RefusesToCopyAFileOntoItself) {
  TempTree tree("src=precious");
  // hard and src are one inode under two names, so comparing path strings would not show that they
  // are the same file.
  ASSERT_EQ(link(tree.Path("src").c_str(), tree.Path("hard").c_str()), 0);

  EXPECT_EQ(CopyFile(tree.Path("src"), tree.Path("src")),
            std::errc::invalid_argument);
  EXPECT_EQ(CopyFile(tree.Path("src"), tree.Path("hard")),
            std::errc::invalid_argument);
  // Both names still read "precious", so a refused copy has not truncated the shared data.
  EXPECT_EQ(tree.Read("src"), "precious");
  EXPECT_EQ(tree.Read("hard"), "precious");
}

TEST(FileSystemFolders, CreateRemoveAndDelete) {
  TempTree tree(
      "full/file=x\nfile=y\nfolder/\nlink-to-folder -> folder\nlink-to-file -> "
      "file");
  // A second call on the same path reports file_exists, and a missing parent gives
  // no_such_file_or_directory.
  EXPECT_FALSE(CreateFolder(tree.Path("new")));
  EXPECT_EQ(CreateFolder(tree.Path("new")), std::errc::file_exists);
  EXPECT_EQ(CreateFolder(tree.Path("a/b")),
            std::errc::no_such_file_or_directory);
  EXPECT_FALSE(RemoveFolder(tree.Path("new")));
  EXPECT_EQ(RemoveFolder(tree.Path("full")), std::errc::directory_not_empty);

  // A link to a folder is removed as a link, while a real folder is refused and remains in the
  // description.
  EXPECT_FALSE(DeleteFile(tree.Path("link-to-folder")));
  EXPECT_FALSE(DeleteFile(tree.Path("link-to-file")));
  EXPECT_TRUE(DeleteFile(tree.Path("folder")));
  EXPECT_EQ(tree.Describe(), "file=y\nfolder/\nfull/\nfull/file=x\n");
}

TEST(FileSystemFolders, NewFolderFollowsTheUmask) {
  TempTree tree;
  // umask is process-wide, so it is put back right after the call, before an assertion could
  // return early.
  const mode_t old = umask(027);
  const std::error_code error = CreateFolder(tree.Path("new"));
  umask(old);
  ASSERT_FALSE(error);
  // The default 0777 masked by 027 gives 0750.
  EXPECT_EQ(ModeBits(tree.Path("new")), 0750u);
}

struct AttributeCase {
  const char* entry;  // "file" or "folder"
  mode_t before;
  FileAttributes attributes;
  mode_t after;
};

TEST(FileSystemAttributes, ChangeOnlyTheWriteBitsTheyStandFor) {
  // Normal adds only owner write: 0444 becomes 0644, and 0640 stays as it is. HiddenSystem changes
  // nothing. ReadOnlyArchive clears every write bit and keeps the rest, so 02775 becomes 02555 and
  // 0200 becomes 0000.
  const AttributeCase cases[] = {
      {"file", 0444, FileAttributes::Normal, 0644},
      {"folder", 0555, FileAttributes::Normal, 0755},
      {"file", 0640, FileAttributes::Normal, 0640},
      {"file", 0600, FileAttributes::HiddenSystem, 0600},
      {"folder", 0555, FileAttributes::HiddenSystem, 0555},
      {"file", 0666, FileAttributes::ReadOnlyArchive, 0444},
      {"folder", 02775, FileAttributes::ReadOnlyArchive, 02555},
      {"file", 0200, FileAttributes::ReadOnlyArchive, 0000},
  };
  for (const AttributeCase& c : cases) {
    TempTree tree("file=x\nfolder/");
    const std::string path = tree.Path(c.entry);
    ASSERT_EQ(chmod(path.c_str(), c.before), 0);
    EXPECT_FALSE(SetAttributes(path, c.attributes));
    EXPECT_EQ(ModeBits(path), c.after)
        << c.entry << " " << std::oct << c.before << " " << int(c.attributes);
  }
}

TEST(FileSystemAttributes, NeverChangeThroughALink) {
  TempTree tree("target=x\nln -> target");
  ASSERT_EQ(chmod(tree.Path("target").c_str(), 0444), 0);
  // The call reports success, yet the target's mode does not change in either direction.
  EXPECT_FALSE(SetAttributes(tree.Path("ln"), FileAttributes::Normal));
  EXPECT_EQ(ModeBits(tree.Path("target")), 0444u);
  ASSERT_EQ(chmod(tree.Path("target").c_str(), 0644), 0);
  EXPECT_FALSE(SetAttributes(tree.Path("ln"), FileAttributes::ReadOnlyArchive));
  EXPECT_EQ(ModeBits(tree.Path("target")), 0644u);

  EXPECT_EQ(SetAttributes(tree.Path("missing"), FileAttributes::Normal),
            std::errc::no_such_file_or_directory);
}

TEST(FileSystemQueries, FollowLinksAsAPersonWould) {
  TempTree tree(
      "file=x\nfolder/\nfull/a\nto-folder -> folder\n"
      "to-file -> file\ndangling -> nowhere");
  struct Case {
    const char* path;
    bool exists, directory, empty;
  };
  // Links are judged by what they point at, so to-folder counts as an empty directory. A dangling
  // link counts as missing. Anything that is not a folder is never empty.
  const Case cases[] = {
      {"file", true, false, false},     {"folder", true, true, true},
      {"full", true, true, false},      {"to-folder", true, true, true},
      {"to-file", true, false, false},  {"dangling", false, false, false},
      {"missing", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathExists(tree.Path(c.path)), c.exists) << c.path;
    EXPECT_EQ(IsDirectory(tree.Path(c.path)), c.directory) << c.path;
    EXPECT_EQ(IsDirectoryEmpty(tree.Path(c.path)), c.empty) << c.path;
  }
}

TEST(FileSystemQueries, UnreadableFolderIsNotEmpty) {
  // Root passes the permission check, so the folder would still be readable.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  TempTree tree("locked/");
  ASSERT_EQ(chmod(tree.Path("locked").c_str(), 0), 0);
  // A folder that cannot be read is not reported as empty.
  EXPECT_FALSE(IsDirectoryEmpty(tree.Path("locked")));
}

}  // namespace
}  // namespace ostrel::platform
