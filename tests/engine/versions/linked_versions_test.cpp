// "Folders" versions that link the files the newest version holds unchanged:
// what is shared, what is copied again, and that each version stays a
// whole, independent tree through restores and rotation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "commands/backup_current_project.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/version_restore.h"
#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {
namespace {

class LinkedVersionsTest : public BackupTest {
 protected:
  LinkedVersionsTest() { UseSettings(0, 1); }

  void UseSettings(int limit, std::optional<int> link) {
    SetSettings(
        ostrel::testing::SettingsText({.limit = limit, .linkUnchanged = link}));
  }

  void BackUp() {
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
    ASSERT_EQ(Boxes(), "");
  }

  // The folder of version `number`, found by its name without the time.
  std::string VersionFolder(int number) const {
    for (const std::string& line : Lines(EntriesOf(Bak())))
      if (WithoutTime(line) == "Site(0000" + std::to_string(number) + ")/")
        return Bak() + line.substr(0, line.size() - 1);
    return {};
  }

  static ino_t Inode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
  }

  bool Shared(int older, int newer, const std::string& file) const {
    return Inode(VersionFolder(older) + "/" + file) ==
           Inode(VersionFolder(newer) + "/" + file);
  }

  // A person's edit: new content, and a modification time that moved.
  void Edit(const std::string& file, const std::string& content,
            int secondsLater = 5) {
    const std::string path = m_tree.Path("work/" + file);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    m_tree.Write("work/" + file, content);
    SetModified(path, before.st_mtim.tv_sec + secondsLater);
  }

  static void SetModified(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }
};

// Each kind of change a copy could see gets a file of its own in the next
// version; everything else is the earlier version's file.
TEST_F(LinkedVersionsTest, OnlyWhatChangedIsCopiedAgain) {
  BackUp();
  struct Change {
    const char* file;
    const char* content;  // the edit's new content; none: kept
    mode_t mode;          // a new mode; 0: kept
    time_t modified;      // a new modification time; 0: kept
  };
  const Change changes[] = {
      {"main.cpp", "int main(){1}", 0, 0},  // same size, new content
      {"readme.txt", "read me first", 0, 0},
      {"sub/notes.txt", nullptr, 0600, 0},
      {"sub/util.cpp", nullptr, 0, 1'000'000'000},  // only an older time
  };
  for (const Change& change : changes) {
    const std::string path = m_tree.Path(std::string("work/") + change.file);
    if (change.content) Edit(change.file, change.content);
    if (change.mode) {
      ASSERT_EQ(chmod(path.c_str(), change.mode), 0);
    }
    if (change.modified) SetModified(path, change.modified);
  }
  m_tree.Make("work/new.txt=added\n");
  BackUp();

  for (const Change& change : changes)
    EXPECT_FALSE(Shared(1, 2, change.file)) << change.file;
  EXPECT_EQ(VersionTree(2),
            "main.cpp=int main(){1}\nnew.txt=added\nreadme.txt=read me "
            "first\nsub/\nsub/notes.txt=n\nsub/util.cpp=u\n");
  struct stat notes {};
  ASSERT_EQ(stat((VersionFolder(2) + "/sub/notes.txt").c_str(), &notes), 0);
  EXPECT_EQ(notes.st_mode & 07777, 0600u);

  // Unchanged since the second backup: all of it shared with it.
  BackUp();
  for (const char* file :
       {"main.cpp", "new.txt", "readme.txt", "sub/notes.txt", "sub/util.cpp"})
    EXPECT_TRUE(Shared(2, 3, file)) << file;
}

// A linked version is a plain folder: restored into an emptied project it
// gives back every byte, and the earlier version keeps its own content.
TEST_F(LinkedVersionsTest, LinkedVersionRestoresByteForByte) {
  m_tree.Make("work/big.bin=" + std::string(200'000, 'x') + "\n");
  BackUp();
  Edit("readme.txt", "second text");
  BackUp();
  ASSERT_TRUE(Shared(1, 2, "big.bin"));

  ASSERT_TRUE(DeleteTree(m_tree.Path("work"), DeleteScope::Contents));
  VersionToRestore version{"Folders", "non", Bak(),
                           VersionFolder(2).substr(Bak().size()), Work()};
  RestorePhases phases;
  phases.cleanup = true;
  RestoreVersion(version, phases, m_progress);
  EXPECT_EQ(m_tree.Describe("work"), VersionTree(2));
  EXPECT_NE(VersionTree(1).find("readme.txt=r\n"), std::string::npos);
}

// With a limit of three, the fourth backup rotates the first version away:
// the files it shared stay in the two versions that still hold them.
TEST_F(LinkedVersionsTest, RotatingTheOldestAwayKeepsTheOthersWhole) {
  UseSettings(3, 1);
  std::string trees[5];
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE(run);
    Edit("sub/notes.txt", "notes of run " + std::to_string(run), run);
    BackUp();
    trees[run] = VersionTree(run);
  }
  EXPECT_EQ(Versions(), "Site(00002)/\nSite(00003)/\nSite(00004)/\n");
  for (int run = 2; run <= 4; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(VersionTree(run), trees[run]);
  }
  EXPECT_TRUE(Shared(2, 4, "main.cpp"));
  struct stat info {};
  ASSERT_EQ(stat((VersionFolder(4) + "/main.cpp").c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 3u);  // versions 2, 3 and 4
}

// A project made before the choice existed reads it as off, and an explicit
// off copies as well: no file is shared.
TEST_F(LinkedVersionsTest, WithoutTheChoiceEveryFileIsCopied) {
  const std::optional<int> choices[] = {std::nullopt, 0};
  int last = 0;
  for (const std::optional<int> link : choices) {
    SCOPED_TRACE(link ? "off" : "absent");
    UseSettings(0, link);
    m_tree.Write("bak/backupSettings.ini",
                 ostrel::testing::SettingsText({.limit = 0,
                                                .lastSlot = last,
                                                .lastNumber = last,
                                                .linkUnchanged = link}) +
                     "[Backup Index]\nNumber=" + std::to_string(last) + "\n");
    BackUp();
    BackUp();
    last += 2;
    EXPECT_FALSE(Shared(last - 1, last, "main.cpp"));
  }
}

// The newest version on another file system (a memory file system mounted
// on its folder): no file can be linked from there, so every one is copied
// and the new version is whole all the same.
TEST_F(LinkedVersionsTest, AnotherFileSystemFallsBackToCopies) {
  BackUp();
  const std::string first = VersionFolder(1);
  const std::string saved = m_tree.Path("saved");
  std::filesystem::copy(first, saved, std::filesystem::copy_options::recursive);
  if (mount("ostrel-test", first.c_str(), "tmpfs", 0, nullptr) != 0)
    GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{first};
  std::filesystem::copy(saved, first, std::filesystem::copy_options::recursive);
  // Same times and modes as the version had, so only the device differs.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(saved)) {
    const std::string relative = entry.path().string().substr(saved.size());
    struct stat info {};
    ASSERT_EQ(stat(entry.path().c_str(), &info), 0);
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, (first + relative).c_str(), times, 0), 0);
  }

  BackUp();
  EXPECT_EQ(VersionTree(2), m_tree.Describe("saved"));
  struct stat info {};
  ASSERT_EQ(stat((VersionFolder(2) + "/main.cpp").c_str(), &info), 0);
  EXPECT_EQ(info.st_nlink, 1u);
}

}  // namespace
}  // namespace ostrel::testing
