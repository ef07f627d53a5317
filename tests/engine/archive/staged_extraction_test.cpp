#include "engine/archive/staged_extraction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/excp.h"
#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "tests/engine/versions/restore_fixture.h"
#include "tests/support/entry_times.h"
#include "tests/support/error_printing.h"
#include "tests/support/scoped_env.h"

namespace ostrel::testing {
namespace {

// Links of each kind a project holds; the absolute one is what 7zz bends
// below its output folder.
constexpr char kLinkedVersion[] =
    "a.txt=one\nsub/b.txt=two\nsub/up -> ../a.txt\nrel -> sub\n"
    "abs -> /etc/hostname\ndangling -> nowhere\nempty/\n";
constexpr char kLinkedTree[] =
    "a.txt=one\n"
    "abs -> /etc/hostname\n"
    "dangling -> nowhere\n"
    "empty/\n"
    "rel -> sub\n"
    "sub/\n"
    "sub/b.txt=two\n"
    "sub/up -> ../a.txt\n";

// The entries of `folder` whose names begin with `prefix`.
std::vector<std::string> EntriesStartingWith(const std::string& folder,
                                             const std::string& prefix) {
  std::vector<platform::FolderEntry> entries;
  platform::ListFolder(folder, entries);
  std::vector<std::string> names;
  for (const platform::FolderEntry& entry : entries)
    if (entry.name.starts_with(prefix)) names.push_back(entry.name);
  return names;
}

class StagedExtractionTest : public RestoreTest,
                             public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override { m_tree.Make("tmp/"); }
  void TearDown() override {
    EXPECT_EQ(EntriesStartingWith(Bak(), ".ostrel-restore-"),
              std::vector<std::string>());
  }

  const std::string& Format() const { return GetParam(); }

  // The error ExtractToStaging throws, 0 when it returns (the folder then
  // goes into `staging`).
  int ExtractError(const std::string& archiver, std::string* staging = nullptr,
                   const std::string& backupFolder = "") {
    try {
      const std::string folder = ExtractToStaging(
          VersionName(1), backupFolder.empty() ? Bak() : backupFolder, archiver,
          Format());
      if (staging)
        *staging = folder;
      else
        DeleteTree(folder);
      return 0;
    } catch (const CExcp& error) {
      return ErrorNumber(error.m_nError);
    }
  }

  ScopedEnv m_tmpdir{"TMPDIR", m_tree.Path("tmp")};
};

// Every link comes back as it was archived, the one that climbs with ".."
// and the absolute one included, in a new folder of the backup folder.
TEST_P(StagedExtractionTest, UnpacksEveryEntryAsArchivedBesideTheVersions) {
  UseVersions(Format(), {{1, kLinkedVersion}});
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string work = ProjectTree();
  std::string staging;
  ASSERT_EQ(ExtractError(ArchiverFor(Format()), &staging), 0);
  const std::string prefix =
      platform::CanonicalPath(Bak()) + "/.ostrel-restore-";
  EXPECT_EQ(staging.substr(0, prefix.size()), prefix);
  EXPECT_EQ(m_tree.Describe("bak/" + std::string(LastComponent(staging))),
            kLinkedTree);
  EXPECT_EQ(ProjectTree(), work);
  EXPECT_TRUE(DeleteTree(staging));
}

// 7zz writes the staging folder's text in front of an absolute target, so
// the folder must be given by the path that the links will really show.
TEST_P(StagedExtractionTest, BackupFolderReachedThroughALink) {
  UseVersions(Format(), {{1, kLinkedVersion}});
  if (HasFatalFailure() || IsSkipped()) return;
  m_tree.Make("bak-link -> bak\n");
  std::string staging;
  ASSERT_EQ(ExtractError(ArchiverFor(Format()), &staging,
                         m_tree.Path("bak-link") + "/"),
            0);
  std::string target;
  EXPECT_FALSE(platform::ReadLink(staging + "/abs", target));
  EXPECT_EQ(target, "/etc/hostname");
  EXPECT_TRUE(DeleteTree(staging));
}

// A backup folder that takes no new folder (a read-only medium, another
// owner's folder) still lets the version be restored, through the system's
// temporary folder.
TEST_P(StagedExtractionTest, FallsBackToTheTemporaryFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  UseVersions(Format(), {{1, kLinkedVersion}});
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_EQ(chmod(Bak().c_str(), 0555), 0);
  std::string staging;
  const int error = ExtractError(ArchiverFor(Format()), &staging);
  chmod(Bak().c_str(), 0755);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(LastComponent(staging).substr(0, 15), "ostrel-restore-");
  EXPECT_EQ(m_tree.Describe("tmp/" + std::string(LastComponent(staging))),
            kLinkedTree);
  EXPECT_TRUE(DeleteTree(staging));
}

// Whatever goes wrong, error 24 and no staging folder anywhere.
TEST_P(StagedExtractionTest, FailuresLeaveNoFolderBehind) {
  UseVersions(Format(), {{1, "a.txt=one\n"}});
  if (HasFatalFailure() || IsSkipped()) return;
  const std::string archive = VersionPath(Bak(), VersionName(1), Format());
  EXPECT_EQ(ExtractError("\"" + m_tree.Path("no/archiver") + "\""), 24);
  EXPECT_EQ(ExtractError("/bin/false"), 24);  // starts, ends with status 1
  m_tree.Write("bak/" + std::string(LastComponent(archive)),
               "this is no archive at all");
  EXPECT_EQ(ExtractError(ArchiverFor(Format())), 24);
  EXPECT_EQ(m_tree.Describe("tmp"), "");
}

TEST_P(StagedExtractionTest, MissingArchiveIs24) {
  UseVersions(Format(), {});
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_EQ(ExtractError(ArchiverFor(Format())), 24);
}

INSTANTIATE_TEST_SUITE_P(Archives, StagedExtractionTest,
                         ::testing::Values("7-Zip", "WinRAR"),
                         [](const auto& info) {
                           return info.param == "7-Zip" ? "SevenZip" : "Rar";
                         });

TEST(StagedExtractionFormatTest, NoArchiverForFoldersOrUnknownFormats) {
  TempTree tree("bak/v/a.txt=x\n");
  for (const char* format : {"Folders", "7z", ""}) {
    SCOPED_TRACE(format);
    try {
      ExtractToStaging("v", tree.Path("bak") + "/", "/bin/true", format);
      ADD_FAILURE() << "no error";
    } catch (const CExcp& error) {
      EXPECT_EQ(error.m_nError, Error::CompressingFiles);
    }
  }
  EXPECT_EQ(tree.Describe(), "bak/\nbak/v/\nbak/v/a.txt=x\n");
}

// Only links that point below the folder itself lose that front; a link
// elsewhere, even one whose target merely starts with the same letters, and
// anything behind a link stay as they are. A folder whose link is replaced
// keeps the modification time the archiver gave it.
TEST(RestoreAbsoluteLinksTest, TakesTheFolderOffTheFrontOfTargets) {
  TempTree tree("stage/\noutside/\n");
  const std::string stage = tree.Path("stage");
  tree.Make("stage/abs -> " + stage + "/etc/hostname\n" + "stage/deep/abs -> " +
            stage + "/usr/bin/7zz\n" + "stage/root -> " + stage + "/\n" +
            "stage/sibling -> " + stage + "x/a\n" + "stage/bare -> " + stage +
            "\n" + "stage/rel -> ../a.txt\n" + "stage/out -> " +
            tree.Path("outside") + "\n" + "outside/ln -> " + stage +
            "/etc/passwd\n");
  const EntryTimes unpacked = PastTimes(1);
  SetTimes(tree.Path("stage/deep"), unpacked);
  EXPECT_TRUE(RestoreAbsoluteLinks(stage + "/"));
  EXPECT_EQ(TimesOf(tree.Path("stage/deep")).modify.tv_sec,
            unpacked.modify.tv_sec);
  EXPECT_EQ(TimesOf(tree.Path("stage/deep")).modify.tv_nsec,
            unpacked.modify.tv_nsec);
  EXPECT_EQ(tree.Describe("stage"),
            "abs -> /etc/hostname\n"
            "bare -> " +
                stage +
                "\n"
                "deep/\n"
                "deep/abs -> /usr/bin/7zz\n"
                "out -> " +
                tree.Path("outside") +
                "\n"
                "rel -> ../a.txt\n"
                "root -> /\n"
                "sibling -> " +
                stage + "x/a\n");
  EXPECT_EQ(tree.Describe("outside"), "ln -> " + stage + "/etc/passwd\n");
}

}  // namespace
}  // namespace ostrel::testing
