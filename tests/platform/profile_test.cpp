/*
 * Drives the file-level profile functions against real files in a TempTree. The tests cover: reads
 * that create nothing, writes that keep the other lines, refused or no-op changes that leave the
 * file untouched, deletion, the cutting of long values, writes through links, permission bits, and
 * several processes writing at once. Content alone cannot show that a file was not rewritten, so
 * FileIdentity and SameVersion compare inode and modification time taken by lstat.
 * ProfileConcurrency forks writer processes and reads the file in a loop until they end, then
 * checks that each slot holds its last value.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/path_limit.h"
#include "platform/profile_text.h"
#include "platform/text_file.h"
#include "tests/support/forked_writers.h"
#include "tests/support/temp_tree.h"

namespace ostrel::platform {
namespace {

using namespace std::string_literals;
using testing::ReadCounts;
using testing::ReadWhileChildrenRun;
using testing::TempTree;

// Inode and modification time tell whether the file was replaced or rewritten. The mode is kept
// for the permission checks only.
struct FileIdentity {
  ino_t inode = 0;
  timespec modified{};
  mode_t mode = 0;
};

// lstat identifies a link itself, not its target.
FileIdentity Identify(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return {st.st_ino, st.st_mtim, st.st_mode};
}

// The mode is left out, so a change of permissions alone does not count as a new version.
bool SameVersion(const FileIdentity& a, const FileIdentity& b) {
  return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
         a.modified.tv_nsec == b.modified.tv_nsec;
}

std::string Read(const std::string& path, std::string_view section,
                 std::string_view key) {
  return GetProfileString(path, section, key, kPathBufferSize);
}

TEST(ProfileRead, AbsentFileSectionOrKeyReadsEmptyAndCreatesNothing) {
  TempTree tree(R"(Ostrel.ini=[Projects]\nCount=2\n)");
  const std::string before = tree.Describe();
  EXPECT_EQ(Read(tree.Path("missing.ini"), "Projects", "Count"), "");
  EXPECT_EQ(Read(tree.Path("nofolder/missing.ini"), "Projects", "Count"), "");
  EXPECT_EQ(Read(tree.Path("Ostrel.ini"), "Other", "Count"), "");
  EXPECT_EQ(Read(tree.Path("Ostrel.ini"), "Projects", "Other"), "");
  // Section and key names match regardless of case.
  EXPECT_EQ(Read(tree.Path("Ostrel.ini"), "projects", "COUNT"), "2");
  // An unchanged description means that no reader created a file or folder, not even for the
  // missing folder.
  EXPECT_EQ(tree.Describe(), before);
}

TEST(ProfileRead, LineEndsOfEveryKindRead) {
  TempTree tree;
  // CRLF and a lone CR both end a line. The value " \"two\" " reads as two, with the blanks
  // trimmed and the quotes removed.
  tree.Write("crlf.ini", "[S]\r\nk=1\r\nj= \"two\" \r\n");
  tree.Write("cr.ini", "[S]\rk=1\rj= \"two\" \r");
  for (const char* name : {"crlf.ini", "cr.ini"}) {
    EXPECT_EQ(Read(tree.Path(name), "S", "k"), "1") << name;
    EXPECT_EQ(Read(tree.Path(name), "s", "J"), "two") << name;
  }
}

TEST(ProfileWrite, CreatesAMissingFileAndKeepsOtherLines) {
  TempTree tree;
  const std::string path = tree.Path("Ostrel.ini");
  ASSERT_TRUE(WriteProfileString(path, "Projects", "Count", "1"));
  ASSERT_TRUE(WriteProfileString(path, "1", "Path", "/home/me/a"));
  // "PROJECTS" matches [Projects] regardless of case, so Count is replaced in place and the header
  // keeps its first spelling.
  ASSERT_TRUE(WriteProfileString(path, "PROJECTS", "Count", "2"));
  ASSERT_TRUE(WriteProfileString(path, "Projects", "Active", "1"));
  // A description showing only the one file proves that no temporary file was left next to it.
  EXPECT_EQ(tree.Describe(),
            R"(Ostrel.ini=[Projects]\nCount=2\nActive=1\n[1]\nPath=/home/me/a\n
)") << "no temporary file may be left behind";
}

TEST(ProfileWrite, FilterLinesBeforeTheFirstSectionSurvive) {
  const std::string head = ".obj\nDebug\n*.ncb\n";
  TempTree tree;
  tree.Write("Exclusions.ini", head + "[Exclusions]\nFolders=0\n");
  const std::string path = tree.Path("Exclusions.ini");
  ASSERT_TRUE(WriteProfileString(path, "Exclusions", "Files", "1"));
  ASSERT_TRUE(WriteProfileString(path, "Exclusions", "Folders", "1"));
  ASSERT_TRUE(WriteProfileString(path, "More", "k", "v"));
  EXPECT_EQ(tree.Read("Exclusions.ini"),
            head + "[Exclusions]\nFolders=1\nFiles=1\n[More]\nk=v\n");
  // Deleting a key and a whole section must leave the filter lines before the first header alone.
  ASSERT_TRUE(DeleteProfileKey(path, "Exclusions", "Folders"));
  ASSERT_TRUE(DeleteProfileSection(path, "More"));
  EXPECT_EQ(tree.Read("Exclusions.ini"), head + "[Exclusions]\nFiles=1\n");
  ASSERT_TRUE(DeleteProfileSection(path, "Exclusions"));
  // Deleting the last section leaves exactly the head lines.
  EXPECT_EQ(tree.Read("Exclusions.ini"), head);
}

TEST(ProfileDelete, AbsentThingsSucceedAndChangeNothing) {
  TempTree tree(R"(a.ini=[S]\nk=1\n)");
  const std::string path = tree.Path("a.ini");
  const FileIdentity before = Identify(path);
  // Deleting something absent succeeds, does not rewrite the file, and does not create a missing
  // file or folder.
  EXPECT_TRUE(DeleteProfileKey(path, "S", "other"));
  EXPECT_TRUE(DeleteProfileKey(path, "T", "k"));
  EXPECT_TRUE(DeleteProfileSection(path, "T"));
  EXPECT_TRUE(SameVersion(Identify(path), before));
  EXPECT_TRUE(DeleteProfileKey(tree.Path("missing.ini"), "S", "k"));
  EXPECT_TRUE(DeleteProfileSection(tree.Path("missing.ini"), "S"));
  EXPECT_TRUE(DeleteProfileSection(tree.Path("nofolder/missing.ini"), "S"));
  EXPECT_EQ(tree.Describe(), R"(a.ini=[S]\nk=1\n
)");
}

TEST(ProfileWrite, UnchangedValueLeavesTheFileUntouched) {
  TempTree tree(R"(a.ini=[S]\nk = "v"\n)");
  const std::string path = tree.Path("a.ini");
  const FileIdentity before = Identify(path);
  // The stored line reads back as v, regardless of case, blanks and quotes, so this write is
  // skipped and inode and mtime stay the same. The write of w just after it must replace the file.
  EXPECT_TRUE(WriteProfileString(path, "s", "K", "v"));
  EXPECT_TRUE(SameVersion(Identify(path), before));
  EXPECT_EQ(tree.Read("a.ini"), "[S]\nk = \"v\"\n");
  EXPECT_TRUE(WriteProfileString(path, "S", "k", "w"));
  EXPECT_FALSE(SameVersion(Identify(path), before));
}

TEST(ProfileWrite, RefusedTextLeavesTheFileByteIdentical) {
  // The CRLF in the head line would be lost if the file were rewritten as LF, so any rewrite would
  // show in the bytes.
  const std::string content = "head\r\n[S]\nk=1\n";
  TempTree tree;
  tree.Write("a.ini", content);
  const std::string path = tree.Path("a.ini");
  const FileIdentity before = Identify(path);
  // Each write is refused: values with line breaks or NUL, a section with a line end, a key with
  // CR, "=" or a leading "[", a blank key, and an empty section.
  const std::vector<std::vector<std::string>> refused = {
      {"S", "k", "two\nlines"},
      {"S", "k", "x\r\n[T]\ny=1"},
      {"S", "k", "nul\0"s},
      {"S\n", "k", "v"},
      {"S", "k\r", "v"},
      {"S", "a=b", "v"},
      {"S", "[k", "v"},
      {"S", " ", "v"},
      {"", "k", "v"}};
  for (const auto& r : refused) {
    EXPECT_FALSE(WriteProfileString(path, r[0], r[1], r[2])) << r[2];
    EXPECT_FALSE(WriteProfileString(tree.Path("new.ini"), r[0], r[1], r[2]));
  }
  EXPECT_EQ(tree.Read("a.ini"), content);
  EXPECT_TRUE(SameVersion(Identify(path), before));
  EXPECT_EQ(tree.Describe(), R"(a.ini=head\r\n[S]\nk=1\n
)") << "a refused write must not create the file";
}

// An edit of several keys sees the file as it stands, and its changes go
// in together; a refused one leaves the file byte for byte as it was and
// makes no missing file.
TEST(ProfileEdit, SeveralChangesLandTogetherOrNotAtAll) {
  TempTree tree(R"(a.ini=head\n[S]\nk=1\n[T]\nx=1\n)");
  const std::string path = tree.Path("a.ini");
  // The edit reads k=1, deletes [T] and sets two keys. All of it must reach the file in one write.
  ASSERT_TRUE(EditProfileText(path, [](ProfileText& text) {
    const std::string old = text.Get("S", "k").value_or("");
    text.DeleteSection("T");
    return text.Set("S", "k", old + "2") && text.Set("U", "k", old);
  }));
  EXPECT_EQ(tree.Read("a.ini"), "head\n[S]\nk=12\n[U]\nk=1\n");

  const FileIdentity before = Identify(path);
  // The first Set succeeds but the second is refused. The callback then returns false, so the
  // section deletion and the first Set must be dropped as well.
  EXPECT_FALSE(EditProfileText(path, [](ProfileText& text) {
    text.DeleteSection("S");
    return text.Set("U", "k", "2") && text.Set("U", "j", "two\nlines");
  }));
  EXPECT_TRUE(SameVersion(Identify(path), before));
  EXPECT_EQ(tree.Read("a.ini"), "head\n[S]\nk=12\n[U]\nk=1\n");

  // A callback that returns false writes nothing, even after a successful Set, so the missing file
  // is not created.
  EXPECT_FALSE(EditProfileText(tree.Path("new.ini"), [](ProfileText& text) {
    text.Set("S", "k", "1");
    return false;
  }));
  EXPECT_FALSE(PathExists(tree.Path("new.ini")));
}

TEST(ProfileRead, LongValuesAreCutToTheBufferNeverInsideACharacter) {
  const std::string euro = "\xE2\x82\xAC";      // 3 bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // 4 bytes
  struct Case {
    std::string value;
    std::string read;
  };
  // The cases show a cut at 4095 bytes that never splits a character. For example, 4094 bytes plus
  // a two-byte character come to 4096 bytes, so the whole character goes, leaving 4094. 4093 plus
  // two is 4095 and fits. The 3-byte euro fits after 4092 bytes but not after 4093. The 4-byte
  // clef fits after 4091 bytes but not after 4094.
  const std::vector<Case> cases = {
      {std::string(300, 'a'), std::string(300, 'a')},
      {std::string(4095, 'b'), std::string(4095, 'b')},
      {std::string(5000, 'c'), std::string(4095, 'c')},
      {std::string(4094, 'd') + "\xC3\xA9", std::string(4094, 'd')},
      {std::string(4093, 'e') + "\xC3\xA9",
       std::string(4093, 'e') + "\xC3\xA9"},
      {std::string(4093, 'f') + euro + "x", std::string(4093, 'f')},
      {std::string(4092, 'g') + euro + "x", std::string(4092, 'g') + euro},
      {std::string(4094, 'h') + clef, std::string(4094, 'h')},
      {std::string(4091, 'i') + clef + "x", std::string(4091, 'i') + clef},
  };
  TempTree tree;
  const std::string path = tree.Path("long.ini");
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteProfileString(path, "S", "k", c.value));
    EXPECT_EQ(Read(path, "S", "k"), c.read) << c.value.size();
  }
  // Buffers of 1 and 0 bytes read nothing, even though the value is not empty.
  EXPECT_EQ(GetProfileString(path, "S", "k", 1), "");
  EXPECT_EQ(GetProfileString(path, "S", "k", 0), "");
}

TEST(ProfileWrite, AWriteThroughASymbolicLinkKeepsTheLink) {
  TempTree tree(R"(config/Ostrel.ini=[S]\nk=1\n
                   link.ini -> config/Ostrel.ini
                   dangling.ini -> config/new.ini)");
  // The write goes to the link's target and keeps the link. Through the dangling link, it creates
  // the target file.
  ASSERT_TRUE(WriteProfileString(tree.Path("link.ini"), "S", "k", "2"));
  ASSERT_TRUE(WriteProfileString(tree.Path("dangling.ini"), "T", "k", "3"));
  EXPECT_EQ(tree.Describe(), R"(config/
config/Ostrel.ini=[S]\nk=2\n
config/new.ini=[T]\nk=3\n
dangling.ini -> config/new.ini
link.ini -> config/Ostrel.ini
)");
}

TEST(ProfileWrite, AMissingFolderFailsAndIsNotCreated) {
  TempTree tree;
  // Writing must not create a missing parent folder.
  EXPECT_FALSE(WriteProfileString(tree.Path("nofolder/a.ini"), "S", "k", "v"));
  EXPECT_EQ(tree.Describe(), "");
}

TEST(ProfileWrite, PermissionBitsAreKeptAndNewFilesFollowTheUmask) {
  TempTree tree(R"(private.ini=[S]\nk=1\n)");
  const std::string existing = tree.Path("private.ini");
  ASSERT_EQ(chmod(existing.c_str(), 0600), 0);
  ASSERT_TRUE(WriteProfileString(existing, "S", "k", "2"));
  // Rewriting an existing file keeps its 0600 bits.
  EXPECT_EQ(Identify(existing).mode & 07777, 0600u);

  const mode_t old = umask(027);
  const bool written = WriteProfileString(tree.Path("new.ini"), "S", "k", "v");
  umask(old);
  ASSERT_TRUE(written);
  // A new file gets 0666 masked by the umask. 0666 & ~027 gives 0640.
  EXPECT_EQ(Identify(tree.Path("new.ini")).mode & 07777, 0640u);
}

// Separate processes write different keys of one file as fast as they can,
// while a reader reads it whole. The lock must keep every update and the
// atomic replace must keep every read complete.
class ProfileConcurrency : public ::testing::Test {
 protected:
  // There are three writer processes, each making 500 writes.
  static constexpr int kWriters = 3;
  static constexpr int kRounds = 500;

  // Where writer `w` puts round `n`: half in a section all writers share
  // (so they add keys to the same section), half in its own.
  static std::pair<std::string, std::string> Slot(int w, int n) {
    // Odd rounds go to the shared section and even rounds to the writer's own. n % 4 picks one of
    // four keys. For example, writer 1 puts round 5 at Shared/k1_1 and round 6 at Writer1/k1_2.
    const std::string section = n % 2 ? "Shared" : "Writer" + std::to_string(w);
    return {section, "k" + std::to_string(w) + "_" + std::to_string(n % 4)};
  }

  static void WriteRounds(const std::string& path, int w) {
    bool ok = true;
    for (int n = 1; n <= kRounds; ++n) {
      const auto [section, key] = Slot(w, n);
      // The write runs before `&& ok`, so every round is attempted after an earlier failure.
      ok = WriteProfileString(path, section, key, std::to_string(n)) && ok;
    }
    // _exit ends the forked child at once, so it never goes on to run the rest of the test
    // program.
    _exit(ok ? 0 : 1);
  }

  // What a complete file looks like: the sentinel section written last at
  // set-up stays last, since writers only add keys to earlier sections.
  static constexpr std::string_view kSentinel = "[End]\nsentinel=1\n";

  // Checks one read; `seen` holds the values read so far, which may only
  // grow because each writer writes increasing values.
  static bool CheckRead(const std::string& content,
                        std::map<std::string, int>& seen) {
    // A read without the sentinel at its end is taken as incomplete.
    if (!content.ends_with(kSentinel)) return false;
    const ProfileText text = ProfileText::Parse(content);
    for (int w = 0; w < kWriters; ++w) {
      // The rounds n from 1 to 4 reach all four slots of a writer: Shared k_1 and k_3, and the own
      // section's k_2 and k_0.
      for (int n = 1; n <= 4; ++n) {
        const auto [section, key] = Slot(w, n);
        const auto value = text.Get(section, key);
        // A slot that no writer has reached yet is skipped rather than counted as wrong.
        if (!value) continue;
        int& last = seen[section + "/" + key];
        // A value lower than one read earlier from the same slot means that a later read saw an
        // older file.
        if (std::stoi(*value) < last) return false;
        last = std::stoi(*value);
      }
    }
    return true;
  }
};

TEST_F(ProfileConcurrency, ProcessesLoseNoUpdateAndReadersSeeWholeFiles) {
  TempTree tree;
  const std::string path = tree.Path("Ostrel.ini");
  for (int w = 0; w < kWriters; ++w) {
    // The sections are created before the sentinel, so writers only ever add keys above [End].
    ASSERT_TRUE(WriteProfileString(path, "Shared", "init", "1"));
    ASSERT_TRUE(
        WriteProfileString(path, "Writer" + std::to_string(w), "init", "1"));
  }
  ASSERT_TRUE(WriteProfileString(path, "End", "sentinel", "1"));

  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // WriteRounds never returns, so only the parent reaches push_back.
    if (pid == 0) WriteRounds(path, w);
    writers.push_back(pid);
  }
  std::map<std::string, int> seen;
  const ReadCounts counts = ReadWhileChildrenRun(writers, [&] {
    std::string content;
    // ReadTextFile returns a false value on success, so the read is checked only when it
    // succeeded.
    return !ReadTextFile(path, content) && CheckRead(content, seen);
  });
  EXPECT_GT(counts.reads, 0);
  EXPECT_EQ(counts.wrong, 0) << "of " << counts.reads << " reads";

  std::map<std::pair<std::string, std::string>, int> expected;
  for (int w = 0; w < kWriters; ++w) {
    // Rounds run in increasing order, so each slot keeps its last round. For writer 0, k0_1 holds
    // 497, k0_3 holds 499, k0_2 holds 498 and k0_0 holds 500.
    for (int n = 1; n <= kRounds; ++n) expected[Slot(w, n)] = n;
  }
  for (const auto& [slot, n] : expected) {
    EXPECT_EQ(Read(path, slot.first, slot.second), std::to_string(n))
        << slot.first << "/" << slot.second;
  }
  EXPECT_TRUE(tree.Read("Ostrel.ini").ends_with(kSentinel));
}

}  // namespace
}  // namespace ostrel::platform
