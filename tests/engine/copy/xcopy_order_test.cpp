// The copies run on several threads; the lists must still be those of one
// walk in listing order. A plain recursive walk written here, one entry at a
// time, is the reference for a tree of a few thousand files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/copy/xcopy.h"
#include "platform/file_system.h"
#include "tests/engine/copy/copy_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

using platform::EntryKind;
using testing::CopyLists;
using testing::TempTree;

struct Reference {
  CopyLists lists;
  std::vector<std::string> fileLines;
  std::set<std::string> copied;  // relative paths that must arrive
};

// Exclude mode with FS_RECURSE, one entry after the other; a fifo is made
// again like any file is copied.
void WalkInOrder(const CFilter& filter, const std::string& folder,
                 const std::string& relative, Reference& out) {
  std::vector<platform::FolderEntry> entries;
  ASSERT_FALSE(platform::ListFolder(folder, entries));
  for (const platform::FolderEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    const std::string inside = relative + entry.name;
    const bool included = filter.NoTermMatches(entry.name);
    if (entry.kind == EntryKind::Folder) {
      (included ? out.lists.includedFolders : out.lists.excludedFolders) +=
          path + "\n";
      if (!included) continue;
      out.copied.insert(inside);
      WalkInOrder(filter, path, inside + "/", out);
    } else if (!included) {
      out.lists.excludedFiles += path + "\n";
    } else {
      out.fileLines.push_back(entry.name);
      out.lists.includedFiles += path + "\n";
      out.copied.insert(inside);
    }
  }
  out.fileLines.push_back("");
}

// About 3,000 files in 120 folders, some left out by name or extension,
// with links and a few fifos among them.
void MakeProject(const TempTree& tree) {
  std::mt19937 random(20240601);
  std::vector<std::string> folders = {"project"};
  std::string description = "project/\ndst/\n";
  for (int f = 1; f < 120; ++f) {
    const std::string& parent = folders[random() % folders.size()];
    folders.push_back(parent + "/" +
                      (f % 17 == 0 ? "Debug" : "d" + std::to_string(f)));
    description += folders.back() + "/\n";
  }
  std::vector<std::string> fifos;
  for (int i = 0; i < 3000; ++i) {
    const std::string path =
        folders[random() % folders.size()] + "/f" + std::to_string(i);
    if (i % 400 == 7) {
      fifos.push_back(path);
    } else if (i % 250 == 3) {
      description += path + ".lnk -> ../elsewhere\n";
    } else {
      description += path + (i % 6 == 0 ? ".obj" : ".cpp") + "=" +
                     std::to_string(random()) + "\n";
    }
  }
  tree.Make(description);
  for (const std::string& fifo : fifos)
    ASSERT_EQ(mkfifo(tree.Path(fifo).c_str(), 0600), 0);
}

// The relative path of one line of a Describe() text.
std::string PathOfLine(const std::string& line) {
  if (line.back() == '/') return line.substr(0, line.size() - 1);
  for (const char* end : {" -> ", "=", " (special)"}) {
    const std::size_t at = line.find(end);
    if (at != std::string::npos) return line.substr(0, at);
  }
  return line;
}

TEST(CopyTreeOrder, ParallelCopiesKeepTheListsOfAWalkInOrder) {
  TempTree tree;
  MakeProject(tree);
  TempTree config;
  CXCopy engine;
  testing::LoadHead(engine, config, ".obj\nDebug");
  testing::ScriptedProgress progress;
  ASSERT_EQ(engine.CopyTree(tree.Path("project"), tree.Path("dst"), progress,
                            FS_RECURSE),
            kCopyDone);

  Reference reference;
  WalkInOrder(engine.Filter(), tree.Path("project"), "", reference);
  ASSERT_GT(reference.fileLines.size(), 2000u);
  EXPECT_EQ(testing::ListsOf(engine), reference.lists);
  EXPECT_EQ(progress.FileLines(), reference.fileLines);

  std::string expected;
  const std::string source = tree.Describe("project");
  for (std::size_t start = 0; start < source.size();) {
    const std::size_t end = source.find('\n', start);
    const std::string line = source.substr(start, end - start);
    if (reference.copied.count(PathOfLine(line))) expected += line + "\n";
    start = end + 1;
  }
  EXPECT_EQ(tree.Describe("dst"), expected);
}

}  // namespace
}  // namespace ostrel
