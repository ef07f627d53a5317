#include "engine/copy/xcopy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/copy/report.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::CopyLists;
using testing::ListsOf;
using testing::LoadHead;
using testing::ScriptedProgress;
using testing::TempTree;

// A project folder "project" and an empty destination "dst" in one
// temporary tree; the exclusions file lives in a tree of its own.
class CopyTreeTest : public ::testing::Test {
 protected:
  void Make(std::string_view description) {
    m_tree.Make(description);
    m_tree.Make("project/\ndst/");
  }
  int Copy(std::string_view head, int flags) {
    LoadHead(m_engine, m_config, head);
    return m_engine.CopyTree(m_tree.Path("project"), m_tree.Path("dst"),
                             m_progress, flags);
  }
  // Full source paths of these project paths, in walk order.
  std::string Walked(std::vector<std::string> paths) const {
    return testing::InWalkOrder(m_tree, "project", std::move(paths));
  }

  TempTree m_tree;
  TempTree m_config;
  CXCopy m_engine;
  ScriptedProgress m_progress;
};

std::vector<std::string> NonEmpty(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines)
    if (!line.empty()) names.push_back(line);
  return names;
}

// The bare names at the ends of the lines of a list.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\n', start);
    const std::string path = list.substr(start, end - start);
    names.push_back(path.substr(path.rfind('/') + 1));
    start = end + 1;
  }
  return names;
}

// --- What is copied and listed ----------------------------------------------

TEST_F(CopyTreeTest, AnEmptyFilterCopiesEverythingAndListsItInWalkOrder) {
  Make(R"(
    project/a.txt=alpha
    project/src/main.cpp=int main
    project/src/lib/util.h=//
    project/src/lib/deep/x.y=1
    project/empty/
    project/.git/config=[core]
  )");
  EXPECT_EQ(Copy("", FS_RECURSE), kCopyDone);

  const std::string files = Walked({"a.txt", "src/main.cpp", "src/lib/util.h",
                                    "src/lib/deep/x.y", ".git/config"});
  EXPECT_EQ(
      ListsOf(m_engine),
      (CopyLists{Walked({"src", "src/lib", "src/lib/deep", "empty", ".git"}),
                 files, "", "", "", ""}));
  EXPECT_EQ(m_tree.Describe("dst"), m_tree.Describe("project"));
  // The file line shows each copied file by its name, and is emptied at the
  // end of each of the six listings.
  const std::vector<std::string> lines = m_progress.FileLines();
  EXPECT_EQ(NonEmpty(lines), Names(files));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 6);
  EXPECT_EQ(lines.back(), "");
}

TEST_F(CopyTreeTest, TermsLeaveOutWhatTheyMatchByExtensionOrWholeName) {
  Make(R"(
    project/main.cpp=1
    project/main.OBJ=2
    project/a.obj.txt=3
    project/obj=4
    project/README=5
    project/readme.txt=6
    project/Debug/app.exe=7
    project/lib/debug/x.cpp=8
    project/lib/Debug.h=9
    project/lib/y.obj=10
  )");
  EXPECT_EQ(Copy(".obj\nDebug\nreadme", FS_RECURSE), kCopyDone);

  EXPECT_EQ(ListsOf(m_engine),
            (CopyLists{Walked({"lib"}),
                       Walked({"main.cpp", "a.obj.txt", "obj", "readme.txt",
                               "lib/Debug.h"}),
                       Walked({"Debug", "lib/debug"}),
                       Walked({"main.OBJ", "README", "lib/y.obj"}), "", ""}));
  EXPECT_EQ(m_tree.Describe("dst"),
            "a.obj.txt=3\nlib/\nlib/Debug.h=9\nmain.cpp=1\nobj=4\n"
            "readme.txt=6\n");
}

// Include mode copies what matches, and a folder when its name matches or
// a file or folder directly inside it does; without FS_RECURSE ("On Root")
// subfolders are not even listed.
TEST_F(CopyTreeTest, IncludeModeTakesMatchesAndFoldersThatHoldThem) {
  struct Case {
    const char* name;
    const char* tree;
    const char* head;
    int flags;
    std::vector<std::string> includedFolders, includedFiles, excludedFolders,
        excludedFiles;
    const char* copied;
  };
  const Case cases[] = {
      {"match two levels down is not seen",
       "project/src/a/b.dat",
       ".dat",
       FS_INCLUDE | FS_RECURSE,
       {},
       {},
       {"src"},
       {},
       ""},
      {"match one level down",
       "project/src/b.dat\nproject/src/c.txt",
       ".dat",
       FS_INCLUDE | FS_RECURSE,
       {"src"},
       {"src/b.dat"},
       {},
       {"src/c.txt"},
       "src/\nsrc/b.dat=\n"},
      {"folder that holds a matching folder",
       "project/src/Debug/x.txt",
       "Debug",
       FS_INCLUDE | FS_RECURSE,
       {"src", "src/Debug"},
       {},
       {},
       {"src/Debug/x.txt"},
       "src/\nsrc/Debug/\n"},
      {"On Root",
       "project/x.dat\nproject/y.txt\nproject/sub/z.dat",
       ".dat",
       FS_INCLUDE,
       {},
       {"x.dat"},
       {},
       {"y.txt"},
       "x.dat=\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree(std::string(c.tree) + "\ndst/");
    TempTree config;
    CXCopy engine;
    LoadHead(engine, config, c.head);
    ScriptedProgress progress;
    EXPECT_EQ(engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                              c.flags),
              kCopyDone);
    const auto walked = [&](std::vector<std::string> paths) {
      return testing::InWalkOrder(tree, "project", std::move(paths));
    };
    EXPECT_EQ(ListsOf(engine),
              (CopyLists{walked(c.includedFolders), walked(c.includedFiles),
                         walked(c.excludedFolders), walked(c.excludedFiles), "",
                         ""}));
    EXPECT_EQ(tree.Describe("dst"), c.copied);
  }
}

TEST_F(CopyTreeTest, NothingIsDoneWithoutAFolderToListOrAFilter) {
  struct Case {
    const char* name;
    const char* source;
    const char* head;  // null: no filter loaded
  };
  const Case cases[] = {
      {"missing source", "missing", ""},
      {"file as source", "file", ""},
      {"no filter", "project", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree("project/a=1\nfile=2\ndst/");
    TempTree config;
    CXCopy engine;
    if (c.head) LoadHead(engine, config, c.head);
    ScriptedProgress progress;
    EXPECT_EQ(engine.CopyTree(tree.Path(c.source), tree.Path("dst"), progress,
                              FS_RECURSE),
              kCopyNotDone);
    EXPECT_EQ(tree.Describe("dst"), "");
    EXPECT_EQ(ListsOf(engine), CopyLists{});
  }
  CXCopy unreadable;
  EXPECT_FALSE(unreadable.LoadFilter(m_config.Path("missing.ini")));
  Make("project/a=1");
  EXPECT_EQ(unreadable.CopyTree(m_tree.Path("project"), m_tree.Path("dst"),
                                m_progress, FS_RECURSE),
            kCopyNotDone);
}

// --- Links, failures and the destination ------------------------------------

TEST_F(CopyTreeTest, LinksAreCopiedAsLinksAndNeverFollowed) {
  Make(R"(
    project/file=x
    project/sub/inner=y
    project/sub/up -> ..
    project/to-file -> file
    project/to-sub -> sub
    project/dangling -> nowhere
    project/loop -> loop
    project/Debug -> sub
  )");
  // A link is tested by its own name and counts as a file.
  EXPECT_EQ(Copy("Debug", FS_RECURSE), kCopyDone);

  EXPECT_EQ(ListsOf(m_engine),
            (CopyLists{Walked({"sub"}),
                       Walked({"file", "sub/inner", "sub/up", "to-file",
                               "to-sub", "dangling", "loop"}),
                       "", Walked({"Debug"}), "", ""}));
  EXPECT_EQ(m_tree.Describe("dst"),
            "dangling -> nowhere\nfile=x\nloop -> loop\nsub/\nsub/inner=y\n"
            "sub/up -> ..\nto-file -> file\nto-sub -> sub\n");
}

// What cannot be copied is failed, not included: a folder whose place in
// the destination holds a file, and one whose place holds a link (writing
// through it would write elsewhere). A failed folder is not walked.
TEST_F(CopyTreeTest, WhatCannotBeCopiedIsListedAsFailed) {
  Make(R"(
    project/ok.txt=1
    project/blocked/inner.txt=2
    project/through-link/inner.txt=3
    project/fine/deep.txt=4
    dst/blocked=old
    dst/through-link -> ../victim
    victim/
  )");
  EXPECT_EQ(Copy("", FS_RECURSE), kCopyDone);

  EXPECT_EQ(ListsOf(m_engine),
            (CopyLists{Walked({"fine"}), Walked({"ok.txt", "fine/deep.txt"}),
                       "", "", Walked({"blocked", "through-link"}), ""}));
  EXPECT_EQ(m_tree.Describe("dst"),
            "blocked=old\nfine/\nfine/deep.txt=4\nok.txt=1\n"
            "through-link -> ../victim\n");
  EXPECT_EQ(m_tree.Describe("victim"), "");
}

// A walk that keeps its lists on disk reports exactly what one keeping them
// in memory does: the same paths in the same order, the copies that failed
// moved from the included to the failed files, the same failures counted;
// and its scratch files leave no name behind.
TEST_F(CopyTreeTest, ListsKeptOnDiskReportAsListsKeptInMemory) {
  Make(R"(
    project/ok.txt=1
    project/skip.obj=2
    project/Debug/x.txt=3
    project/blocked/inner.txt=4
    project/clash.txt=5
    project/fine/deep.txt=6
    project/fine/later.txt=7
    dst/blocked=old
    dst/clash.txt/
    spooled/blocked=old
    spooled/clash.txt/
    spool/
  )");
  ASSERT_EQ(Copy(".obj\nDebug", FS_RECURSE), kCopyDone);
  CXCopy onDisk;
  LoadHead(onDisk, m_config, ".obj\nDebug");
  onDisk.SpoolListsIn(m_tree.Path("spool"));
  ASSERT_EQ(onDisk.CopyTree(m_tree.Path("project"), m_tree.Path("spooled"),
                            m_progress, FS_RECURSE),
            kCopyDone);

  ASSERT_TRUE(onDisk.Result().spool);
  EXPECT_TRUE(onDisk.Result().includedFiles.empty());
  EXPECT_EQ(m_engine.Result().FailureCount(), 2u);
  EXPECT_EQ(onDisk.Result().FailureCount(), 2u);
  WalkResult timeless = m_engine.Result();
  timeless.operationTime.clear();
  std::string expected = ReportText(timeless);
  EXPECT_NE(expected.find(m_tree.Path("project/clash.txt")), std::string::npos);
  timeless = onDisk.Result();
  timeless.operationTime.clear();
  EXPECT_EQ(ReportText(timeless), expected);
  EXPECT_EQ(m_tree.Describe("spool"), "");
}

// The backup folder may lie inside the project: the walk copies everything
// but the new version itself, however either path is spelled.
TEST_F(CopyTreeTest, NeverEntersTheDestinationInsideTheSource) {
  struct Case {
    const char* source;
    const char* destination;
  };
  const Case cases[] = {
      {"project", "project/Backup/new"}, {"project/", "project/Backup/new/"},
      {"project", "alias/new"},          {"project-link", "project/Backup/new"},
      {"project-link/", "alias/new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " into " + c.destination);
    TempTree tree(R"(
      project/keep.txt=1
      project/Backup/old/v.txt=2
      project/Backup/new/
      alias -> project/Backup
      project-link -> project
    )");
    TempTree config;
    CXCopy engine;
    LoadHead(engine, config, "");
    ScriptedProgress progress;
    EXPECT_EQ(engine.CopyTree(tree.Path(c.source), tree.Path(c.destination),
                              progress, FS_RECURSE),
              kCopyDone);

    std::string prefix = tree.Path(c.source);
    if (prefix.back() != '/') prefix += '/';
    testing::WalkOrder order(tree.Path("project"));
    EXPECT_EQ(ListsOf(engine),
              (CopyLists{order.List({"Backup", "Backup/old"}, prefix),
                         order.List({"keep.txt", "Backup/old/v.txt"}, prefix),
                         "", "", "", ""}));
    EXPECT_EQ(tree.Describe("project/Backup/new"),
              "Backup/\nBackup/old/\nBackup/old/v.txt=2\nkeep.txt=1\n");
  }
}

// A project at the root of the file system: "/" loses its "/" and every
// entry is "/" + name. Run in a chroot jail by a helper program, since the
// machine's own root is no place to copy.
TEST(CopyTreeRoot, WalksTheRootWithPathsOfOneSlash) {
  if (geteuid() != 0) GTEST_SKIP() << "a chroot jail needs root";
  TempTree jail(R"(
    a.txt=1
    src/b.cpp=2
    src/c.obj=3
    dest/
  )");
  TempTree config;
  config.Write("Exclusions.ini", ".obj\n[Report]\n");
  testing::ChildProcess child(
      std::string(OSTREL_TEST_HELPERS_DIR) + "/root_copy",
      {jail.Root(), config.Path("Exclusions.ini"), "/dest/"}, {},
      config.Path("root_copy"));
  ASSERT_EQ(child.WaitForExit(testing::kChildTimeout), 0) << child.Stderr();

  testing::WalkOrder order(jail.Root());
  EXPECT_EQ(child.Stdout(),
            "result 1\n[included folders]\n" + order.List({"src"}, "/") +
                "[included files]\n" + order.List({"a.txt", "src/b.cpp"}, "/") +
                "[excluded folders]\n[excluded files]\n/src/c.obj\n"
                "[failed folders]\n[failed files]\n");
  EXPECT_EQ(jail.Describe("dest"), "a.txt=1\nsrc/\nsrc/b.cpp=2\n");
}

// --- Stop -------------------------------------------------------------------

TEST_F(CopyTreeTest, StopEndsTheWalkAndNoCopyStartsAfterIt) {
  std::string description;
  for (const char* folder : {"a", "b", "c"})
    for (int i = 0; i < 10; ++i)
      description += std::string("project/") + folder + "/" + folder +
                     std::to_string(i) + "=x\n";
  Make(description);
  ProgressSetup setup;
  setup.stopAllowed = true;
  m_progress.ShowProgress(setup);
  m_progress.StopAfterFiles(12);

  EXPECT_EQ(Copy("", FS_RECURSE), kCopyStopped);

  // The twelfth file line (empty ones count) pressed Stop, at a file: no
  // file line came after it, only the empty lines of the folders the walk
  // left.
  const std::vector<std::string> lines = m_progress.FileLines();
  ASSERT_GE(lines.size(), 12u);
  EXPECT_NE(lines[11], "");
  EXPECT_TRUE(
      std::all_of(lines.begin() + 12, lines.end(),
                  [](const std::string& line) { return line.empty(); }));
  // Only files shown before the press may have been copied, and the
  // included list is exactly what was copied.
  const std::vector<std::string> before(lines.begin(), lines.begin() + 11);
  const std::string copiedTree = m_tree.Describe("dst");
  std::vector<std::string> copied;
  for (const char* folder : {"a", "b", "c"})
    for (int i = 0; i < 10; ++i) {
      const std::string name = folder + std::to_string(i);
      if (copiedTree.find("/" + name + "=x") == std::string::npos) continue;
      EXPECT_NE(std::find(before.begin(), before.end(), name), before.end())
          << name << " was copied after Stop";
      copied.push_back(std::string(folder) + "/" + name);
    }
  EXPECT_EQ(ListsOf(m_engine).includedFiles, Walked(copied));
  EXPECT_EQ(m_engine.Result().includedFiles.size(), copied.size());
}

TEST_F(CopyTreeTest, RunCopyDeletesTheDestinationWhenStopped) {
  Make("project/a=1\nproject/b=2\nproject/sub/c=3");
  ProgressSetup setup;
  setup.stopAllowed = true;
  m_progress.ShowProgress(setup);
  m_progress.StopAfterFiles(2);
  LoadHead(m_engine, m_config, "");
  EXPECT_EQ(RunCopy(m_engine, m_tree.Path("project"), m_tree.Path("dst"),
                    m_progress, FS_RECURSE),
            kCopyStopped);
  EXPECT_FALSE(platform::PathExists(m_tree.Path("dst")));
  EXPECT_EQ(m_tree.Describe("project"), "a=1\nb=2\nsub/\nsub/c=3\n");
}

TEST_F(CopyTreeTest, RunCopyKeepsACompletedCopy) {
  Make("project/a=1");
  LoadHead(m_engine, m_config, "");
  EXPECT_EQ(RunCopy(m_engine, m_tree.Path("project"), m_tree.Path("dst"),
                    m_progress, FS_RECURSE),
            kCopyDone);
  EXPECT_EQ(m_tree.Describe("dst"), "a=1\n");
}

// --- What a copied file keeps -----------------------------------------------

TEST_F(CopyTreeTest, CopiesKeepTheirModeBitsAndModificationTime) {
  const mode_t modes[] = {0777, 0755, 0644, 0600, 0444, 0640, 04755, 02750};
  Make("project/");
  for (const mode_t mode : modes) {
    const std::string path = m_tree.Path("project/" + std::to_string(mode));
    m_tree.Write("project/" + std::to_string(mode), "data");
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    const timespec times[2] = {{1600000000, 0}, {1234567890, long(mode)}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  EXPECT_EQ(Copy("", FS_RECURSE), kCopyDone);

  for (const mode_t mode : modes) {
    SCOPED_TRACE(mode);
    struct stat copied {};
    ASSERT_EQ(
        lstat(m_tree.Path("dst/" + std::to_string(mode)).c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mode & 07777, mode);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(copied.st_mtim.tv_nsec, long(mode));
  }
}

}  // namespace
}  // namespace ostrel
