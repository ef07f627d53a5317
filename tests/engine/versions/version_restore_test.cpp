#include "engine/versions/version_restore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/excp.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/versions.h"
#include "platform/file_system.h"
#include "tests/engine/versions/restore_fixture.h"
#include "tests/support/error_printing.h"

namespace ostrel::testing {
namespace {

// The project "Site" starts with (BackupTest's tree).
constexpr char kProject[] =
    "Debug/\n"
    "Debug/main.obj=o\n"
    "main.cpp=int main() {}\n"
    "readme.txt=r\n"
    "sub/\n"
    "sub/notes.txt=n\n"
    "sub/util.cpp=u\n";

// Version 1 replaces two files, adds one, and leaves the rest alone.
constexpr char kVersion1[] =
    "readme.txt=from version\nsub/notes.txt=v-notes\nnew.txt=new\n";
constexpr char kVersion1Tree[] =
    "new.txt=new\n"
    "readme.txt=from version\n"
    "sub/\n"
    "sub/notes.txt=v-notes\n";
constexpr char kVersion1OverProject[] =
    "Debug/\n"
    "Debug/main.obj=o\n"
    "main.cpp=int main() {}\n"
    "new.txt=new\n"
    "readme.txt=from version\n"
    "sub/\n"
    "sub/notes.txt=v-notes\n"
    "sub/util.cpp=u\n";

std::vector<std::string> Events(const ScriptedProgress& progress) {
  std::vector<std::string> events;
  for (const ProgressSetup& setup : progress.Setups())
    events.push_back(setup.event);
  return events;
}

std::vector<std::string> StagingFoldersIn(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  platform::ListFolder(folder, entries);
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : entries)
    if (entry.name.starts_with(".ostrel-restore-")) names.push_back(entry.name);
  return names;
}

class VersionRestoreTest : public RestoreTest,
                           public ::testing::WithParamInterface<std::string> {
 protected:
  // Whatever happened, the unpacked copy is gone.
  void TearDown() override {
    EXPECT_EQ(StagingFoldersIn(Bak()), std::vector<std::string>());
  }

  const std::string& Format() const { return GetParam(); }
  bool IsArchive() const { return Format() != "Folders"; }

  // Makes the versions; false when the test cannot run here.
  bool Versions(const std::vector<Version>& versions) {
    UseVersions(Format(), versions);
    return !HasFatalFailure() && !IsSkipped();
  }

  VersionToRestore Version(int number) const {
    return {Format(), ArchiverFor(Format()), Bak(), VersionName(number),
            Work()};
  }

  static RestorePhases Phases(bool cleanup, bool withDeleting = true) {
    RestorePhases phases;
    phases.cleanup = cleanup;
    phases.restoring.event = "Restoring";
    phases.restoring.stopAllowed = true;
    phases.restoring.showFile = true;
    if (withDeleting) {
      phases.deleting.emplace();
      phases.deleting->event = "Deleting";
    }
    return phases;
  }

  // The error RestoreVersion throws; 0 when it returns.
  int RestoreError(const VersionToRestore& version,
                   const RestorePhases& phases) {
    try {
      RestoreVersion(version, phases, m_progress);
      return 0;
    } catch (const CExcp& error) {
      return ErrorNumber(error.m_nError);
    }
  }

  // The events shown before the copy: an archive is unpacked first.
  std::vector<std::string> Expected(std::vector<std::string> events) const {
    if (IsArchive()) events.insert(events.begin(), "Restoring");
    return events;
  }
};

TEST_P(VersionRestoreTest, WithoutCleanupReplacesSameNamesAndKeepsTheRest) {
  if (!Versions({{1, kVersion1}})) return;
  EXPECT_EQ(RestoreError(Version(1), Phases(false)), 0);
  EXPECT_EQ(ProjectTree(), kVersion1OverProject);
  EXPECT_EQ(Events(m_progress), Expected({"Restoring"}));
  EXPECT_EQ(m_progress.Closes(), int(Events(m_progress).size()));
  EXPECT_FALSE(m_progress.Showing());
}

TEST_P(VersionRestoreTest, WithCleanupLeavesExactlyTheVersion) {
  if (!Versions({{1, kVersion1}})) return;
  EXPECT_EQ(RestoreError(Version(1), Phases(true)), 0);
  EXPECT_EQ(ProjectTree(), kVersion1Tree);
  EXPECT_EQ(Events(m_progress), Expected({"Deleting", "Restoring"}));
  EXPECT_EQ(m_progress.Closes(), int(Events(m_progress).size()));
  EXPECT_FALSE(m_progress.Showing());
}

TEST_P(VersionRestoreTest, CleanupWithoutADeletingPhaseShowsNoneOfItsOwn) {
  if (!Versions({{1, kVersion1}})) return;
  EXPECT_EQ(RestoreError(Version(1), Phases(true, false)), 0);
  EXPECT_EQ(ProjectTree(), kVersion1Tree);
  EXPECT_EQ(Events(m_progress), Expected({"Restoring"}));
}

// The version is looked for before anything is deleted, so a missing one
// costs nothing even with Cleanup.
TEST_P(VersionRestoreTest, MissingVersionIs38AndTouchesNothing) {
  if (!Versions({{1, kVersion1}})) return;
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
    EXPECT_EQ(RestoreError(Version(2), Phases(cleanup)), 38);
    EXPECT_EQ(ProjectTree(), kProject);
  }
  EXPECT_TRUE(Events(m_progress).empty());
}

// Names come from a file a person may edit: ".." would name the folder
// above the versions and restore it whole.
TEST_P(VersionRestoreTest, UnsafeNamesAre38) {
  if (!Versions({{1, kVersion1}})) return;
  m_tree.Make("bak/a/b/x.txt=x\nbak/a/b.7z=x\nbak/a/b.rar=x\n");
  for (const char* name : {"", ".", "..", "a/b", "../bak"}) {
    SCOPED_TRACE(name);
    VersionToRestore version = Version(1);
    version.name = name;
    EXPECT_EQ(RestoreError(version, Phases(true)), 38);
    EXPECT_EQ(ProjectTree(), kProject);
  }
}

// What only an archived version goes through: the archiver and the unpacking.
class ArchiveRestoreTest : public VersionRestoreTest {};

// The archiver is checked before the project folder is emptied.
TEST_P(ArchiveRestoreTest, MissingArchiverIs24AndTouchesNothing) {
  if (!Versions({{1, kVersion1}})) return;
  for (const std::string& archiver :
       {"\"" + m_tree.Path("gone/7zz") + "\"", std::string("no-such-7zz"),
        std::string("non"), std::string()}) {
    SCOPED_TRACE(archiver);
    VersionToRestore version = Version(1);
    version.archiver = archiver;
    EXPECT_EQ(RestoreError(version, Phases(true)), 24);
    EXPECT_EQ(ProjectTree(), kProject);
  }
  EXPECT_TRUE(Events(m_progress).empty());
}

// The whole archive is unpacked before the first deletion: a broken one
// fails with the project as it was.
TEST_P(ArchiveRestoreTest, FailingExtractionIs24AndTouchesNothing) {
  if (!Versions({{1, kVersion1}})) return;
  const std::string archive = VersionPath(Bak(), VersionName(1), Format());
  m_tree.Write(archive.substr(m_tree.Root().size() + 1),
               "garbage, not an archive");
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
    EXPECT_EQ(RestoreError(Version(1), Phases(cleanup)), 24);
    EXPECT_EQ(ProjectTree(), kProject);
  }
}

// Links of every kind come back as the links they were, never followed.
TEST_P(VersionRestoreTest, LinksComeBackExactly) {
  if (!Versions({{1,
                  "a.txt=one\nsub/b.txt=two\nsub/up -> ../a.txt\n"
                  "rel -> sub\nabs -> /etc/hostname\nout -> ../../x\n"
                  "dangling -> nowhere\n"}}))
    return;
  EXPECT_EQ(RestoreError(Version(1), Phases(true)), 0);
  EXPECT_EQ(ProjectTree(),
            "a.txt=one\n"
            "abs -> /etc/hostname\n"
            "dangling -> nowhere\n"
            "out -> ../../x\n"
            "rel -> sub\n"
            "sub/\n"
            "sub/b.txt=two\n"
            "sub/up -> ../a.txt\n");
}

// A link in the project folder is replaced or refused, never written
// through: a file's link gives way to the file, a folder's link makes the
// folder fail (28) while everything else is restored.
TEST_P(VersionRestoreTest, LinksInTheProjectAreNeverWrittenThrough) {
  if (!Versions({{1, "a.txt=one\nsub/b.txt=two\nc.txt=three\n"}})) return;
  m_tree.Make("outside/keep.txt=k\noutside/a.txt=outer\n");
  DeleteTree(m_tree.Path("work/sub"));
  m_tree.Make("work/sub -> " + m_tree.Path("outside") + "\n" +
              "work/a.txt -> " + m_tree.Path("outside/a.txt") + "\n");
  EXPECT_EQ(RestoreError(Version(1), Phases(false)), 28);
  EXPECT_EQ(m_tree.Describe("outside"), "a.txt=outer\nkeep.txt=k\n");
  EXPECT_EQ(m_tree.Read("work/a.txt"), "one");
  EXPECT_FALSE(platform::IsLink(m_tree.Path("work/a.txt")));
  EXPECT_EQ(m_tree.Read("work/c.txt"), "three");
  EXPECT_TRUE(platform::IsLink(m_tree.Path("work/sub")));
}

// Stop during the copy: the files copied so far stay without Cleanup; with
// it the project folder goes, as a part of a version is no project.
TEST_P(VersionRestoreTest, StopDuringTheCopy) {
  if (!Versions({{1, "a.txt=1\nb.txt=2\nc.txt=3\nd.txt=4\ne.txt=5\n"}})) return;
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
    m_progress.StopAfterFiles(1);
    EXPECT_EQ(RestoreError(Version(1), Phases(cleanup)), 37);
    if (cleanup) {
      EXPECT_FALSE(platform::PathExists(Work()));
    } else {
      EXPECT_EQ(m_tree.Read("work/readme.txt"), "r");
      EXPECT_FALSE(platform::IsDirectoryEmpty(Work()));
    }
    m_progress.CloseProgress();
  }
}

// Stop pressed while the archiver runs is honoured once it ends, before
// the project folder changes.
TEST_P(ArchiveRestoreTest, StopDuringTheUnpackingTouchesNothing) {
  if (!Versions({{1, kVersion1}})) return;
  m_progress.StopAfterFiles(0);
  EXPECT_EQ(RestoreError(Version(1), Phases(true)), 37);
  EXPECT_EQ(ProjectTree(), kProject);
  EXPECT_EQ(Events(m_progress), std::vector<std::string>{"Restoring"});
}

TEST_P(VersionRestoreTest, MissingProjectFolderIsMadeFirst) {
  if (!Versions({{1, kVersion1}})) return;
  for (const bool cleanup : {false, true}) {
    SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
    ASSERT_TRUE(DeleteTree(m_tree.Path("work")));
    EXPECT_EQ(RestoreError(Version(1), Phases(cleanup)), 0);
    EXPECT_EQ(ProjectTree(), kVersion1Tree);
  }
}

// One level only: a project folder whose parent is missing is not made,
// and the restore says it could not copy.
TEST_P(VersionRestoreTest, ProjectFolderBelowAMissingFolderIs28) {
  if (!Versions({{1, kVersion1}})) return;
  VersionToRestore version = Version(1);
  version.projectFolder = m_tree.Path("gone/work") + "/";
  EXPECT_EQ(RestoreError(version, Phases(true)), 28);
  EXPECT_FALSE(platform::PathExists(m_tree.Path("gone")));
}

// Emptying a project folder that holds the backup folder would take the
// versions along: refused before anything is deleted.
TEST_P(VersionRestoreTest, CleanupRefusesABackupFolderInsideTheProject) {
  if (!Versions({})) return;
  const std::string inner = Work() + "versions/";
  const std::string name = VersionName(1);
  m_tree.Make("work/versions/" + name + "/a.txt=one\n");
  if (IsArchive())
    PackVersionFolder(m_tree.Path("work/versions/" + name), name, inner,
                      Format());
  const std::string before = ProjectTree();
  VersionToRestore version = Version(1);
  version.backupFolder = inner;
  EXPECT_EQ(RestoreError(version, Phases(true)), 12);
  EXPECT_EQ(ProjectTree(), before);
  EXPECT_EQ(StagingFoldersIn(inner), std::vector<std::string>());
  // Without Cleanup nothing is deleted, so nothing stands in the way.
  EXPECT_EQ(RestoreError(version, Phases(false)), 0);
  EXPECT_EQ(m_tree.Read("work/a.txt"), "one");
  EXPECT_EQ(StagingFoldersIn(inner), std::vector<std::string>());
}

std::string FormatLabel(const ::testing::TestParamInfo<std::string>& info) {
  return info.param == "7-Zip"    ? "SevenZip"
         : info.param == "WinRAR" ? "WinRar"
                                  : "Folders";
}

INSTANTIATE_TEST_SUITE_P(Formats, VersionRestoreTest,
                         ::testing::ValuesIn(kRestoreFormats), FormatLabel);
INSTANTIATE_TEST_SUITE_P(Archives, ArchiveRestoreTest,
                         ::testing::Values("7-Zip", "WinRAR"), FormatLabel);

// What is checked before anything happens, and what is not a version.
class VersionCheckTest : public RestoreTest {};

TEST_F(VersionCheckTest, FindsTheVersionOfEachFormat) {
  m_tree.Make(
      "bak/v/a.txt=x\nbak/w.7z=x\nbak/w.rar=x\n"
      "bak/linked -> v\nbak/file=x\nbak/dir.7z/\nbak/dir.rar/\n");
  const struct {
    const char* format;
    const char* name;
    const char* found;  // relative to the backup folder; null: error 38
  } cases[] = {
      {"Folders", "v", "v"},
      {"7-Zip", "w", "w.7z"},
      {"WinRAR", "w", "w.rar"},
      {"Folders", "linked", nullptr},  // a link to a folder is no version
      {"Folders", "file", nullptr},
      {"Folders", "w", nullptr},
      {"7-Zip", "v", nullptr},
      {"7-Zip", "dir", nullptr},
      {"WinRAR", "dir", nullptr},
      {"7-Zip", "..", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.name);
    try {
      const std::string path =
          CheckVersion({c.format, "", Bak(), c.name, Work()});
      ASSERT_NE(c.found, nullptr) << path;
      EXPECT_EQ(path, Bak() + c.found);
    } catch (const CExcp& error) {
      EXPECT_EQ(c.found, nullptr);
      EXPECT_EQ(error.m_nError, Error::SelectedBackupDoesNotExist);
    }
  }
}

// Another format is not checked at all; its restore fails with 24 before
// anything is made or deleted.
TEST_F(VersionCheckTest, UnknownFormatChecksNothingAndRestoresNothing) {
  DeleteTree(m_tree.Path("work"));
  for (const char* name : {"v", "..", ""}) {
    SCOPED_TRACE(name);
    const VersionToRestore version{"7-zip", "/bin/true", Bak(), name, Work()};
    EXPECT_EQ(CheckVersion(version), "");
    RestorePhases phases;
    phases.cleanup = true;
    try {
      RestoreVersion(version, phases, m_progress);
      ADD_FAILURE() << "no error";
    } catch (const CExcp& error) {
      EXPECT_EQ(error.m_nError, Error::CompressingFiles);
    }
  }
  EXPECT_FALSE(platform::PathExists(Work()));
  EXPECT_TRUE(m_progress.Setups().empty());
}

class EmptyProjectFolderTest : public RestoreTest {};

// The folder stays, its links go as links, and what they point to stays.
TEST_F(EmptyProjectFolderTest, EmptiesTheFolderNotWhatItsLinksReach) {
  m_tree.Make("outside/keep.txt=k\nwork/out -> " + m_tree.Path("outside") +
              "\n");
  EmptyProjectFolder(Work(), Bak());
  EXPECT_TRUE(platform::IsDirectoryEmpty(Work()));
  EXPECT_EQ(m_tree.Describe("outside"), "keep.txt=k\n");
}

// A project folder that is itself a link (where the person keeps it) is
// emptied where it leads, as the copy fills it there.
TEST_F(EmptyProjectFolderTest, ProjectFolderGivenByALink) {
  m_tree.Make("proj -> work\n");
  EmptyProjectFolder(m_tree.Path("proj") + "/", Bak());
  EXPECT_TRUE(platform::IsDirectoryEmpty(Work()));
  EXPECT_TRUE(platform::IsLink(m_tree.Path("proj")));
}

TEST_F(EmptyProjectFolderTest, MissingFolderIsNothingToDo) {
  EmptyProjectFolder(m_tree.Path("gone") + "/", Bak());
  EXPECT_FALSE(platform::PathExists(m_tree.Path("gone")));
}

// The backup folder in the project folder, however it is spelt: 12, and
// nothing deleted (the judgement the restore's preview shares). A folder that
// only begins with the same letters is not inside.
TEST_F(EmptyProjectFolderTest, RefusesWhenTheVersionsLieInside) {
  m_tree.Make("work/versions/v/a=1\nwork-bak/\nvia -> work/versions\n");
  const std::string before = ProjectTree();
  for (const std::string& backup :
       {Work(), Work() + "versions/", m_tree.Path("via") + "/",
        Work() + "sub/../versions/"}) {
    SCOPED_TRACE(backup);
    EXPECT_TRUE(BackupFolderInProject(Work(), backup));
    try {
      EmptyProjectFolder(Work(), backup);
      ADD_FAILURE() << "no error";
    } catch (const CExcp& error) {
      EXPECT_EQ(error.m_nError, Error::DeletingProjectFolderContent);
    }
    EXPECT_EQ(ProjectTree(), before);
  }
  EXPECT_FALSE(BackupFolderInProject(Work(), m_tree.Path("work-bak") + "/"));
  EXPECT_FALSE(BackupFolderInProject(m_tree.Path("gone") + "/", Work()));
  EmptyProjectFolder(Work(), m_tree.Path("work-bak") + "/");
  EXPECT_TRUE(platform::IsDirectoryEmpty(Work()));
}

}  // namespace
}  // namespace ostrel::testing
