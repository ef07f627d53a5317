// A folder keeps its times through a backup and back, as cp -a, rsync -a
// and tar keep them: the version's folders have the project folders' times
// (the pruning of empty folders and the version's root folder included),
// and a restore gives them back, into a new folder, an emptied project or
// over the folders a project still has.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "commands/backup_current_project.h"
#include "core/profile_file.h"
#include "engine/archive/archiver.h"
#include "engine/versions/version_restore.h"
#include "platform/file_system.h"
#include "tests/engine/versions/restore_fixture.h"
#include "tests/support/entry_times.h"

namespace ostrel::testing {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Where the restore goes.
enum class Into {
  NewFolder,       // a folder that is not there yet
  EmptiedProject,  // the project, with Cleanup
  Project          // over the project's own folders, without Cleanup
};

// The project's folders, deepest first so a parent is stamped after its
// children are. "empty" is empty, "objs" and "sub/gone" hold only what the
// filter leaves behind: the three are pruned from the version, and their
// parents keep their times all the same.
const std::vector<std::string> kStamped = {"sub/deep", "sub/gone", "sub",
                                           "objs",     "empty",    ""};
// The folders a version keeps.
const std::vector<std::string> kKept = {"", "sub", "sub/deep"};

class FolderTimesTest
    : public RestoreTest,
      public ::testing::WithParamInterface<std::tuple<std::string, Into>> {
 protected:
  const std::string& Format() const { return std::get<0>(GetParam()); }
  Into Target() const { return std::get<1>(GetParam()); }
  bool IsArchive() const { return Format() != "Folders"; }

  // Makes the project's extra folders and gives every folder times of its
  // own in the past, nanoseconds included; false when the format cannot be
  // tested here.
  bool MakeProject() {
    std::string archiver = "non";
    if (IsArchive()) {
      const auto found = FindArchiverOnPath(Format());
      if (!found) return false;
      archiver = *found;
    }
    SetSettings(SiteSettings(0, Format(), archiver));
    m_tree.Make(
        "work/sub/deep/code.cpp=c\nwork/sub/gone/x.obj=o\n"
        "work/objs/a.obj=o\nwork/empty/");
    long number = 0;
    for (const std::string& folder : kStamped) {
      m_times[folder] = PastTimes(++number);
      SetTimes(WorkPath(folder), m_times[folder]);
    }
    return !HasFailure();
  }

  std::string WorkPath(const std::string& folder) const {
    return folder.empty() ? m_tree.Path("work") : m_tree.Path("work/" + folder);
  }

  void Backup() {
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
    ASSERT_EQ(Boxes(), "");
  }

  std::string VersionName() const {
    return CProfileFile(Bak() + "backupSettings.ini")
        .ReadString("Backup Index", "1");
  }

  // After the backup the project moves on: each kept folder gets a new file,
  // so its times are now, and "sub" a narrower mode.
  void ChangeProject() {
    for (const std::string& folder : kKept)
      m_tree.Write(folder.empty() ? "work/new.txt" : "work/" + folder + "/new",
                   "n");
    ASSERT_EQ(chmod(WorkPath("sub").c_str(), 0750), 0);
  }

  // Compares each kept folder below `root` with the project's recorded
  // times. 7-Zip keeps modification times to 100 ns, no access times, and
  // nothing of the folder it packs from, the version's root.
  void ExpectKeptTimes(const std::string& root) const {
    const long grain = IsArchive() ? 100 : 1;
    for (const std::string& folder : kKept) {
      if (IsArchive() && folder.empty()) continue;
      SCOPED_TRACE(root + " folder '" + folder + "'");
      EntryTimes expected = m_times.at(folder);
      EntryTimes actual = TimesOf(folder.empty() ? root : root + "/" + folder);
      if (IsArchive()) {
        expected.modify.tv_nsec -= expected.modify.tv_nsec % grain;
        expected.access = actual.access;
      }
      EXPECT_EQ(actual, expected);
    }
  }

  std::map<std::string, EntryTimes> m_times;
};

TEST_P(FolderTimesTest, FoldersKeepTheirTimesThroughBackupAndRestore) {
  if (!MakeProject()) {
    GTEST_SKIP() << Format() << " is not installed here";
  }
  Backup();
  const std::string name = VersionName();
  ASSERT_FALSE(name.empty());
  // Looked at without a listing, which would move the access times the
  // restore then reads.
  if (!IsArchive()) {
    ExpectKeptTimes(Bak() + name);
    for (const char* pruned : {"empty", "objs", "sub/gone"})
      EXPECT_FALSE(platform::PathExists(Bak() + name + "/" + pruned)) << pruned;
    EXPECT_TRUE(platform::PathExists(Bak() + name + "/sub/deep/code.cpp"));
  }
  ASSERT_NO_FATAL_FAILURE(ChangeProject());

  const bool toNew = Target() == Into::NewFolder;
  const std::string project =
      toNew ? m_tree.Path("elsewhere") : m_tree.Path("work");
  RestorePhases phases;
  phases.cleanup = Target() == Into::EmptiedProject;
  RestoreVersion({Format(), m_model.m_active.Project().m_strArchiverPath, Bak(),
                  name, project + "/"},
                 phases, m_progress);

  ExpectKeptTimes(project);
  // A folder the restore did not make keeps its own mode.
  if (Target() == Into::Project) {
    EXPECT_EQ(ModeOf(project + "/sub"), 0750u);
  }
}

std::string CaseName(
    const ::testing::TestParamInfo<std::tuple<std::string, Into>>& info) {
  const char* into[] = {"IntoNewFolder", "IntoEmptiedProject", "OverProject"};
  std::string format = std::get<0>(info.param);
  std::erase(format, '-');
  return format + into[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndTargets, FolderTimesTest,
    ::testing::Combine(::testing::Values("Folders", "7-Zip"),
                       ::testing::Values(Into::NewFolder, Into::EmptiedProject,
                                         Into::Project)),
    CaseName);

}  // namespace
}  // namespace ostrel::testing
