// How the walk reaches what it copies: by name through each open folder,
// never through a link put in place of a folder, at any depth, and never
// into a folder it was told to leave out, however that folder is spelled.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>

#include "core/silent_progress.h"
#include "engine/copy/xcopy.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using testing::LoadHead;
using testing::TempTree;

// Runs `act` once, at the first Stop poll (the walk polls before it enters
// any folder, after its parent was listed) or at the file line of `file`
// (shown before that file's copy is queued).
class OnceProgress : public CSilentProgress {
 public:
  OnceProgress(std::string file, std::function<void()> act)
      : m_strFile(std::move(file)), m_act(std::move(act)) {}
  bool StopRequested() const override {
    if (m_strFile.empty()) Once();
    return false;
  }
  void SetFileLine(const std::string& name) override {
    if (!m_strFile.empty() && name == m_strFile) Once();
  }

 private:
  void Once() const {
    if (!m_bDone.exchange(true)) m_act();
  }
  std::string m_strFile;
  std::function<void()> m_act;
  mutable std::atomic<bool> m_bDone{false};
};

void PutLinkInPlace(const TempTree& tree, const std::string& folder,
                    const std::string& target) {
  ASSERT_EQ(std::rename(tree.Path(folder).c_str(),
                        tree.Path(folder + "-moved").c_str()),
            0);
  ASSERT_EQ(symlink(target.c_str(), tree.Path(folder).c_str()), 0);
}

// A folder swapped for a link after its parent was listed: on the source
// side the walk would read the link's target into the copy, on the
// destination side it would write the copies through the link. Neither
// happens: the source folder fails, and the destination's copies go into
// the folder the walk made, wherever it now is.
TEST(CopyTreeReach, AFolderSwappedForALinkIsNeverFollowed) {
  struct Case {
    const char* name;
    const char* swapAtFile;  // "" swaps at the first Stop poll
    const char* swapped;
    const char* project;      // the project after the copy
    const char* destination;  // the copy
    const char* failedFolders;
  };
  const Case cases[] = {
      {"source", "", "project/sub",
       "sub -> ../elsewhere\nsub-moved/\nsub-moved/inner=mine\n", "", "sub\n"},
      {"destination", "inner", "dst/sub", "sub/\nsub/inner=mine\n",
       "sub -> ../elsewhere\nsub-moved/\nsub-moved/inner=mine\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree(R"(
      project/sub/inner=mine
      elsewhere/stolen=secret
      dst/
    )");
    TempTree config;
    CXCopy engine;
    LoadHead(engine, config, "");
    OnceProgress progress(
        c.swapAtFile, [&] { PutLinkInPlace(tree, c.swapped, "../elsewhere"); });
    EXPECT_EQ(engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                              FS_RECURSE),
              kCopyDone);

    EXPECT_EQ(tree.Describe("elsewhere"), "stolen=secret\n");
    EXPECT_EQ(tree.Describe("project"), c.project);
    EXPECT_EQ(tree.Describe("dst"), c.destination);
    EXPECT_EQ(testing::ListsOf(engine).failedFolders,
              *c.failedFolders ? tree.Path("project/") + c.failedFolders : "");
  }
}

// Makes `depth` nested folders of long names below `top`, one level at a
// time, and a file in the last: its path is longer than any path the
// system resolves whole.
std::string MakeDeepTree(int top, int depth, const std::string& name,
                         const std::string& content) {
  int folder = dup(top);
  std::string relative;
  for (int level = 0; level < depth; ++level) {
    EXPECT_EQ(mkdirat(folder, name.c_str(), 0755), 0);
    const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_GE(inner, 0);
    close(folder);
    folder = inner;
    relative += "/" + name;
  }
  const int file = openat(folder, "deep.txt", O_WRONLY | O_CREAT, 0644);
  EXPECT_EQ(write(file, content.data(), content.size()),
            ssize_t(content.size()));
  close(file);
  close(folder);
  return relative + "/deep.txt";
}

// What the deep file at `relative` below `top` holds, read level by level.
std::string ReadDeep(int top, const std::string& relative) {
  int folder = dup(top);
  std::size_t start = 1;
  for (std::size_t end; (end = relative.find('/', start)) != std::string::npos;
       start = end + 1) {
    const int inner =
        openat(folder, relative.substr(start, end - start).c_str(),
               O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    close(folder);
    if (inner < 0) return "(missing)";
    folder = inner;
  }
  const int file = openat(folder, relative.substr(start).c_str(), O_RDONLY);
  close(folder);
  if (file < 0) return "(missing)";
  char buffer[64];
  const ssize_t got = read(file, buffer, sizeof buffer);
  close(file);
  return got < 0 ? "(unreadable)" : std::string(buffer, std::size_t(got));
}

// The temporary tree's own removal works by paths: the deep levels go
// first, each by its folder.
void RemoveDeep(int folder, const std::string& name) {
  const int inner =
      openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (inner < 0) {
    unlinkat(folder, name.c_str(), 0);
    return;
  }
  for (const char* entry : {"deep.txt", name.c_str()}) RemoveDeep(inner, entry);
  close(inner);
  unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

TEST(CopyTreeReach, CopiesATreeDeeperThanThePathLimitWhole) {
  TempTree tree("project/top.txt=1\ndst/");
  const std::string name(200, 'd');
  const int project = open(tree.Path("project").c_str(), O_RDONLY);
  const std::string deep = MakeDeepTree(project, 25, name, "at the bottom");
  ASSERT_GT(deep.size(), 4096u);

  TempTree config;
  CXCopy engine;
  LoadHead(engine, config, "");
  CSilentProgress progress;
  EXPECT_EQ(engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                            FS_RECURSE),
            kCopyDone);

  const int dst = open(tree.Path("dst").c_str(), O_RDONLY);
  EXPECT_EQ(ReadDeep(dst, deep), "at the bottom");
  EXPECT_EQ(engine.Result().FailureCount(), 0u);
  EXPECT_EQ(engine.Result().includedFolders.size(), 25u);
  // The lists keep the whole path as text.
  EXPECT_EQ(engine.Result().includedFiles.size(), 2u);
  EXPECT_NE(std::find(engine.Result().includedFiles.begin(),
                      engine.Result().includedFiles.end(),
                      tree.Path("project") + deep),
            engine.Result().includedFiles.end());
  RemoveDeep(project, name);
  RemoveDeep(dst, name);
  close(project);
  close(dst);
}

// A process allowed few descriptors still copies a wide tree whole: the
// walk, which lists folders faster than their files are copied, waits for
// the copies to let folders go rather than hold more open than it may.
TEST(CopyTreeReach, AWideTreeIsCopiedWholeUnderALowDescriptorLimit) {
  std::string description = "dst/\n";
  for (int folder = 0; folder < 300; ++folder)
    for (int file = 0; file < 4; ++file)
      description += "project/d" + std::to_string(folder) + "/f" +
                     std::to_string(file) + "=" + std::to_string(folder) + "\n";
  TempTree tree(description);
  TempTree config;
  CXCopy engine;
  LoadHead(engine, config, "");
  // In a process of its own: the limit cannot be raised again there.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const struct rlimit limit = {128, 128};
    CSilentProgress progress;
    const bool whole = setrlimit(RLIMIT_NOFILE, &limit) == 0 &&
                       engine.CopyTree(tree.Path("project"), tree.Path("dst"),
                                       progress, FS_RECURSE) == kCopyDone &&
                       engine.Result().FailureCount() == 0;
    _exit(whole ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Compared as a whole, without printing 1,500 lines when they differ.
  EXPECT_TRUE(tree.Describe("dst") == tree.Describe("project"));
}

// A backup folder inside the project, named by any spelling (a link to it,
// a path through a link to the project): no version holds it, nor is it
// listed; everything else is copied.
TEST(CopyTreeReach, AFolderToSkipIsLeftOutByWhatItIs) {
  const char* spellings[] = {"project/Backups", "to-backups",
                             "to-project/Backups", "to-backups/"};
  for (const char* spelling : spellings) {
    SCOPED_TRACE(spelling);
    TempTree tree(R"(
      project/keep.txt=1
      project/src/Backups/inner.txt=2
      project/Backups/V(1)/old.txt=3
      to-backups -> project/Backups
      to-project -> project
      dst/
    )");
    TempTree config;
    CXCopy engine;
    LoadHead(engine, config, "");
    engine.SkipFolder(tree.Path(spelling));
    CSilentProgress progress;
    EXPECT_EQ(engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                              FS_RECURSE),
              kCopyDone);

    // Only that folder: another of the same name elsewhere is copied.
    EXPECT_EQ(tree.Describe("dst"),
              "keep.txt=1\nsrc/\nsrc/Backups/\nsrc/Backups/inner.txt=2\n");
    const std::string project = tree.Path("project/");
    EXPECT_EQ(testing::ListsOf(engine),
              (testing::CopyLists{
                  testing::InWalkOrder(tree, "project", {"src", "src/Backups"}),
                  testing::InWalkOrder(tree, "project",
                                       {"keep.txt", "src/Backups/inner.txt"}),
                  "", "", "", ""}));
  }
}

}  // namespace
}  // namespace ostrel
