// What a restore would change, counted before it runs: a version and a
// project folder prepared side by side, with the modification times a copy
// keeps made equal where the files are meant to be the same; archived
// versions packed by our own pack and restored for real, their preview
// held against what the restore then did.
#include "engine/versions/restore_preview.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/silent_progress.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/archived_version.h"
#include "engine/versions/make_archive.h"
#include "engine/versions/restore_comparison.h"
#include "engine/versions/version_restore.h"
#include "platform/entry_stamp.h"
#include "platform/process.h"
#include "tests/engine/archive/standin_archiver.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using testing::TempTree;

// The same time for every file the test means to be unchanged.
void SetTime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0)
      << path;
}

class RestorePreviewTest : public ::testing::Test {
 protected:
  RestorePreviewTest() {
    // v: the version; p: the project folder as it is now.
    m_tree.Make(
        "v/same.c=int a;\n"
        "v/edited.c=int b;\n"
        "v/touched.c=int c;\n"
        "v/new.c=int d;\n"
        "v/lib/x.h=x\n"
        "v/lib/deep/y.h=y\n"
        "v/gone/one=1\n"
        "v/gone/two=2\n"
        "v/link -> same.c\n"
        "p/same.c=int a;\n"
        "p/edited.c=int bb;\n"
        "p/touched.c=int c;\n"
        "p/lib/x.h=x\n"
        "p/extra.o=obj\n"
        "p/build/a.o=a\n"
        "p/build/b.o=b\n"
        "p/build/sub/c.o=c\n"
        "p/link -> same.c\n");
    for (const char* same :
         {"same.c", "edited.c", "lib/x.h", "link", "touched.c"}) {
      SetTime(m_tree.Path(std::string("v/") + same), 1'000'000);
      SetTime(m_tree.Path(std::string("p/") + same), 1'000'000);
    }
    // Same size, another time: a copy would bring the version's back.
    SetTime(m_tree.Path("p/touched.c"), 2'000'000);
  }

  RestoreChanges Preview(bool cleanup, const std::string& project = "p") {
    return PreviewRestore(m_tree.Path("v"), m_tree.Path(project), cleanup);
  }

  TempTree m_tree;
};

TEST_F(RestorePreviewTest, CountsWhatTheCopyChangesAndWhatCleanupDeletes) {
  struct Case {
    bool cleanup;
    long added, replaced, unchanged, removed;
  };
  // added: new.c, lib/deep/y.h, gone/one, gone/two; replaced: edited.c
  // (size), touched.c (time); unchanged: same.c, lib/x.h, link; removed
  // with Cleanup: extra.o and the three files of build/.
  const Case cases[] = {{false, 4, 2, 3, 0}, {true, 4, 2, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cleanup);
    const RestoreChanges changes = Preview(c.cleanup);
    EXPECT_EQ(changes.added, c.added);
    EXPECT_EQ(changes.replaced, c.replaced);
    EXPECT_EQ(changes.unchanged, c.unchanged);
    EXPECT_EQ(changes.removed, c.removed);
    EXPECT_TRUE(changes.complete);
  }
}

// Into a folder that is not there yet, everything is added and nothing can
// go, Cleanup or not.
TEST_F(RestorePreviewTest, MissingProjectFolderGetsEverythingAdded) {
  for (bool cleanup : {false, true}) {
    const RestoreChanges changes = Preview(cleanup, "nowhere");
    EXPECT_EQ(changes.added, 9);
    EXPECT_EQ(changes.replaced + changes.unchanged + changes.removed, 0);
    EXPECT_TRUE(changes.complete);
  }
}

// An entry of another kind in the place of the version's: Cleanup deletes
// it (a folder with its content), without Cleanup it is replaced.
TEST_F(RestorePreviewTest, AnotherKindInThePlaceIsReplacedOrRemoved) {
  TempTree tree(
      "v/lib/x.h=x\n"
      "v/tool=script\n"
      "p/lib=a file\n"
      "p/tool/a=1\n"
      "p/tool/b=2\n");
  const RestoreChanges plain =
      PreviewRestore(tree.Path("v"), tree.Path("p"), false);
  EXPECT_EQ(plain.added, 1);     // lib/x.h
  EXPECT_EQ(plain.replaced, 2);  // the file lib, the folder tool
  EXPECT_EQ(plain.removed, 0);
  const RestoreChanges cleanup =
      PreviewRestore(tree.Path("v"), tree.Path("p"), true);
  EXPECT_EQ(cleanup.added, 2);    // lib/x.h, tool
  EXPECT_EQ(cleanup.removed, 3);  // the file lib, tool/a, tool/b
  EXPECT_EQ(cleanup.replaced, 0);
}

// A preview the person no longer waits for ends early and says so.
TEST_F(RestorePreviewTest, StopEndsItIncomplete) {
  const std::atomic<bool> stop{true};
  const RestoreChanges changes =
      PreviewRestore(m_tree.Path("v"), m_tree.Path("p"), true, &stop);
  EXPECT_FALSE(changes.complete);
  EXPECT_EQ(changes.added + changes.replaced + changes.unchanged, 0);
}

// ---- Versions of each format ------------------------------------------

// The counts in one line, so a table compares them at once.
std::string Counts(const RestoreChanges& changes) {
  return "added " + std::to_string(changes.added) + ", replaced " +
         std::to_string(changes.replaced) + ", unchanged " +
         std::to_string(changes.unchanged) + ", removed " +
         std::to_string(changes.removed) +
         (changes.complete ? "" : ", incomplete");
}

void SetTimeNanos(const std::string& path, std::int64_t nanos) {
  const timespec time{static_cast<time_t>(nanos / 1'000'000'000),
                      static_cast<long>(nanos % 1'000'000'000)};
  const timespec times[2] = {time, time};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0)
      << path;
}

ArchivedEntry Archived(const std::string& path, EntryKind kind,
                       std::uint64_t size = 1,
                       std::optional<std::int64_t> modified = std::nullopt,
                       std::int64_t step = 100) {
  return {path, kind, size, modified, step};
}

// A project file is held against an archived one at the archive's
// precision: within the same 100 ns (or second, for a listing of whole
// seconds) it is the file the archive stored.
TEST(ArchivedVersionPreview, TimesCompareAtTheArchivesPrecision) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  constexpr std::int64_t kStored = 1'600'000'000 * kSecond + 123'456'700;
  const struct {
    const char* label;
    std::optional<std::int64_t> stored;
    std::int64_t step;
    std::int64_t projectTime;
    std::string projectContent;
    bool unchanged;
  } cases[] = {
      {"the very time", kStored, 100, kStored, "abc", true},
      {"within its 100 ns", kStored, 100, kStored + 99, "abc", true},
      {"the next 100 ns", kStored, 100, kStored + 100, "abc", false},
      {"a nanosecond earlier", kStored, 100, kStored - 1, "abc", false},
      {"another size", kStored, 100, kStored, "abcd", false},
      {"within its second", 1'600'000'000 * kSecond, kSecond,
       1'600'000'000 * kSecond + 999'999'999, "abc", true},
      {"the next second", 1'600'000'000 * kSecond, kSecond,
       1'601'000'000 * kSecond, "abc", false},
      {"no time stored", std::nullopt, 100, kStored, "abc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempTree tree("p/f=" + c.projectContent + "\n");
    SetTimeNanos(tree.Path("p/f"), c.projectTime);
    CArchivedVersion version;
    version.Add(Archived("f", EntryKind::File, 3, c.stored, c.step));
    const RestoreChanges changes =
        CompareWithProject(version, tree.Path("p"), false, nullptr);
    EXPECT_EQ(Counts(changes),
              c.unchanged ? "added 0, replaced 0, unchanged 1, removed 0"
                          : "added 0, replaced 1, unchanged 0, removed 0");
  }
}

// Entries that cannot all be one tree: what contradicts an entry taken
// before is left out and counted; the folders above an entry are there
// without being listed, and a later file of the same path replaces the
// earlier one.
TEST(ArchivedVersionPreview, EntriesThatContradictAreLeftOut) {
  CArchivedVersion version;
  version.Add(Archived("a", EntryKind::File));
  version.Add(Archived("a/b", EntryKind::File));  // below a file
  version.Add(Archived("d", EntryKind::Folder));
  version.Add(Archived("d", EntryKind::File));  // a file where a folder is
  version.Add(Archived("f", EntryKind::Link));
  version.Add(Archived("f", EntryKind::Folder));  // a folder where a link is
  version.Add(Archived("x/y/z", EntryKind::File));
  version.Add(Archived("x/y", EntryKind::Folder));
  version.Add(Archived("a", EntryKind::File, 2));
  EXPECT_EQ(version.Contradictions(), 3);
  TempTree tree("p/a=xy\np/f=\np/x/y/\n");
  EXPECT_EQ(Counts(CompareWithProject(version, tree.Path("p"), true, nullptr)),
            "added 1, replaced 2, unchanged 0, removed 0");
}

// The restore refuses Cleanup when the backup folder lies in the project
// folder, before anything changes: the preview says so, and counts as a
// restore without Cleanup would, the versions never as removed.
TEST(VersionRestorePreview, CleanupRefusedWhenTheVersionsLieInTheProject) {
  TempTree tree("proj/main.c=new\nproj/old.o=o\n");
  for (const char* backup : {"proj/versions/", "bak/"}) {
    std::string lines;
    for (const std::string line : {"V/main.c=old\n", "V/lib/x.h=x\n"})
      lines += backup + line;
    tree.Make(lines);
  }
  const VersionToRestore inside{"Folders", "", tree.Path("proj/versions/"), "V",
                                tree.Path("proj/")};
  VersionToRestore elsewhere = inside;
  elsewhere.backupFolder = tree.Path("bak/");
  const struct {
    const char* label;
    const VersionToRestore& version;
    bool cleanup;
    bool refused;
    std::string counts;
  } cases[] = {
      {"inside, plain", inside, false, false,
       "added 1, replaced 1, unchanged 0, removed 0"},
      {"inside, Cleanup", inside, true, true,
       "added 1, replaced 1, unchanged 0, removed 0"},
      // old.o and the two files of versions/ would go.
      {"elsewhere, Cleanup", elsewhere, true, false,
       "added 1, replaced 1, unchanged 0, removed 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RestoreChanges changes = PreviewVersionRestore(c.version, c.cleanup);
    EXPECT_EQ(changes.cleanupRefused, c.refused);
    EXPECT_EQ(Counts(changes), c.counts);
  }
}

// A version that is not there, or whose content is not read before a
// restore, is never counted and never throws; formats are told apart
// exactly as the restore tells them.
TEST(VersionRestorePreview, MissingVersionsAndUnreadFormatsCountNothing) {
  TempTree tree(
      "bak/F/a=1\nbak/L -> F\nbak/V.rar=r\nbak/V.7z/\nbak/V.zip=z\n"
      "proj/a=1\n");
  const struct {
    std::string format;
    std::string name;
    bool missing;
    bool notPreviewed;
  } cases[] = {
      {"Folders", "gone", true, false},
      {"Folders", "L", true, false},  // a link is no version
      {"Folders", "..", true, false},
      {"Folders", "F/", true, false},
      {"7-Zip", "gone", true, false},
      {"7-Zip", "V", true, false},  // a folder, not an archive
      {"WinRAR", "gone", true, false},
      {"WinRAR", "V", false, true},
      {"Zip", "V", false, true},
      {"folders", "F", false, true},
  };
  for (const auto& c : cases) {
    for (const bool cleanup : {false, true}) {
      SCOPED_TRACE(c.format + " " + c.name + (cleanup ? ", Cleanup" : ""));
      const VersionToRestore version{c.format, "\"/usr/bin/7zz\"",
                                     tree.Path("bak/"), c.name,
                                     tree.Path("proj/")};
      RestoreChanges changes;
      EXPECT_NO_THROW(changes = PreviewVersionRestore(version, cleanup));
      EXPECT_EQ(changes.versionMissing, c.missing);
      EXPECT_EQ(changes.formatNotPreviewed, c.notPreviewed);
      EXPECT_EQ(Counts(changes),
                "added 0, replaced 0, unchanged 0, removed 0, incomplete");
    }
  }
}

// Every entry that is no folder, by its path inside `folder`, with its
// stamp.
using Snapshot = std::map<std::string, platform::EntryStamp>;
void TakeSnapshot(const std::string& folder, Snapshot& snapshot,
                  const std::string& below = "") {
  std::vector<platform::FolderEntry> entries;
  ASSERT_FALSE(platform::ListFolder(folder + "/" + below, entries)) << below;
  for (const platform::FolderEntry& entry : entries) {
    const std::string path = below + entry.name;
    if (entry.kind == EntryKind::Folder) {
      TakeSnapshot(folder, snapshot, path + "/");
      continue;
    }
    const auto stamp = platform::StampOf(folder + "/" + path);
    ASSERT_TRUE(stamp.has_value()) << path;
    snapshot[path] = *stamp;
  }
}

// What a restore of `version` did to a project folder, in the preview's
// terms: each of the version's entries added, replaced or left as it was,
// and what went.
std::string WhatTheRestoreDid(const Snapshot& version, const Snapshot& before,
                              const Snapshot& after) {
  RestoreChanges did;
  for (const auto& [path, stamp] : version) {
    const auto was = before.find(path);
    const auto is = after.find(path);
    if (is == after.end()) return "lost " + path;
    if (was == before.end()) {
      ++did.added;
    } else if (was->second == is->second) {
      ++did.unchanged;
    } else {
      ++did.replaced;
    }
  }
  for (const auto& [path, stamp] : before)
    if (after.count(path) == 0) ++did.removed;
  return Counts(did);
}

// A version packed by our own pack from the project "src": nested folders,
// an empty one, a link inside it and one to an absolute path, a name with
// blanks and letters beyond ASCII.
class ArchivedRestorePreviewTest : public testing::TrustedTreeTest {
 protected:
  void SetUp() override {
    m_strSevenZip = platform::FindOnPath("7zz");
    if (m_strSevenZip.empty()) GTEST_SKIP() << "7zz is not installed here";
    m_tree.Make(
        "src/main.c=int main() {}\n"
        "src/lib/util.c=util\n"
        "src/lib/deep/er/x.h=x\n"
        "src/empty/\n"
        "src/a b \xc3\xbc\xc3\x9f.txt=blanks\n"
        "src/lib/up -> ../main.c\n"
        "src/abs -> /etc/hostname\n"
        "bak/\n");
    CSilentProgress progress;
    ASSERT_EQ(PackStagingFolder(m_tree.Path("src"), m_tree.Path("bak/V.7z"),
                                Archiver(), "7-Zip", progress, {}),
              PackResult::Made);
  }

  std::string Archiver() const { return '"' + m_strSevenZip + '"'; }
  VersionToRestore Version(const std::string& project) const {
    return {"7-Zip", Archiver(), m_tree.Path("bak") + "/", "V",
            m_tree.Path(project) + "/"};
  }
  RestoreChanges Preview(const std::string& project, bool cleanup,
                         const std::atomic<bool>* stop = nullptr) const {
    return PreviewVersionRestore(Version(project), cleanup, stop);
  }
  void Restore(const std::string& project, bool cleanup) const {
    CSilentProgress progress;
    RestorePhases phases;
    phases.cleanup = cleanup;
    RestoreVersion(Version(project), phases, progress);
  }

  std::string m_strSevenZip;
};

// The folder the version was made from, with its nanosecond times, and a
// folder the restore filled, with the archive's: nothing would change.
TEST_F(ArchivedRestorePreviewTest, AnUntouchedProjectIsAllUnchanged) {
  Restore("proj", false);
  ASSERT_EQ(m_tree.Describe("proj"), m_tree.Describe("src"));
  for (const char* project : {"src", "proj"}) {
    for (const bool cleanup : {false, true}) {
      SCOPED_TRACE(std::string(project) + (cleanup ? ", Cleanup" : ""));
      EXPECT_EQ(Counts(Preview(project, cleanup)),
                "added 0, replaced 0, unchanged 6, removed 0");
    }
  }
  const std::atomic<bool> stop{true};
  EXPECT_EQ(Counts(Preview("src", true, &stop)),
            "added 0, replaced 0, unchanged 0, removed 0, incomplete");
}

// Prepared differences come out exactly, and just as the restore then
// makes them on a copy of the folder.
TEST_F(ArchivedRestorePreviewTest, CountsWhatTheRestoreThenDoes) {
  Restore("proj", false);
  m_tree.Write("proj/main.c", "int main() { return 1; }");  // size
  const auto util = platform::StampOf(m_tree.Path("proj/lib/util.c"));
  ASSERT_TRUE(util.has_value());
  SetTimeNanos(m_tree.Path("proj/lib/util.c"),
               util->modifiedNanos + 5'000'000'000);  // time alone
  ASSERT_EQ(std::remove(m_tree.Path("proj/lib/deep/er/x.h").c_str()), 0);
  m_tree.Write("proj/lib/extra.o", "obj");  // not in the version
  Snapshot version;
  TakeSnapshot(m_tree.Path("src"), version);

  const struct {
    bool cleanup;
    std::string counts;
  } cases[] = {
      {false, "added 1, replaced 2, unchanged 3, removed 0"},
      {true, "added 1, replaced 2, unchanged 3, removed 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleanup ? "Cleanup" : "plain");
    EXPECT_EQ(Counts(Preview("proj", c.cleanup)), c.counts);
    const std::string copy = c.cleanup ? "copy-cleanup" : "copy";
    CSilentProgress progress;
    m_tree.Make(copy + "/");
    ASSERT_EQ(CopyFolder(m_tree.Path("proj"), m_tree.Path(copy), progress),
              kCopyDone);
    const std::string preview = Counts(Preview(copy, c.cleanup));
    Snapshot before;
    Snapshot after;
    TakeSnapshot(m_tree.Path(copy), before);
    Restore(copy, c.cleanup);
    TakeSnapshot(m_tree.Path(copy), after);
    EXPECT_EQ(WhatTheRestoreDid(version, before, after), preview);
  }
}

// Entries whose paths would lead outside the project folder are not looked
// up there (a sibling "outside" would count as replaced); the rest is
// counted, and the preview says it is not whole.
class HostileListingTest : public testing::TrustedTreeTest {};

TEST_F(HostileListingTest, PathsThatLeadOutsideStayOutOfTheCount) {
  m_tree.Make("bak/V.7z=x\nproj/inside=1\noutside=1\n");
  const std::string file = "Size = 1\\nAttributes = A -rw-r--r--\\n\\n";
  const std::string archiver = Script(
      "7zz", "printf -- '----------\\nPath = ../outside\\n" + file +
                 "Path = inside\\n" + file +
                 "Path = " + m_tree.Path("outside") + "\\n" + file + "'");
  const VersionToRestore version{"7-Zip", archiver, m_tree.Path("bak/"), "V",
                                 m_tree.Path("proj/")};
  EXPECT_EQ(Counts(PreviewVersionRestore(version, true)),
            "added 0, replaced 1, unchanged 0, removed 0, incomplete");
}

}  // namespace
}  // namespace ostrel
