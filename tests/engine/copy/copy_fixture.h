// What the copy tests share: a filter loaded from a head text, the six lists
// of an engine as one value of texts (so a test compares them whole and a
// failure shows them as the report would), the order
// in which a walk meets the paths of a tree, taken from the platform's
// listings, since that order is the file system's and not the names', and a
// small file system to fill.
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/copy/xcopy.h"
#include "platform/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// Loads `head` as the head of an exclusions file: each line is a term.
inline void LoadHead(CXCopy& engine, const TempTree& config,
                     std::string_view head) {
  config.Write("Exclusions.ini", std::string(head) + "\n[Report]\nType=1\n");
  ASSERT_TRUE(engine.LoadFilter(config.Path("Exclusions.ini")));
}

struct CopyLists {
  std::string includedFolders;
  std::string includedFiles;
  std::string excludedFolders;
  std::string excludedFiles;
  std::string failedFolders;
  std::string failedFiles;
  bool operator==(const CopyLists&) const = default;
};

inline void PrintTo(const CopyLists& lists, std::ostream* out) {
  *out << "\n[included folders]\n"
       << lists.includedFolders << "[included files]\n"
       << lists.includedFiles << "[excluded folders]\n"
       << lists.excludedFolders << "[excluded files]\n"
       << lists.excludedFiles << "[failed folders]\n"
       << lists.failedFolders << "[failed files]\n"
       << lists.failedFiles;
}

// Each path followed by "\n".
inline std::string Lines(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += path + "\n";
  return text;
}

inline CopyLists ListsOf(const CXCopy& engine) {
  const WalkResult& result = engine.Result();
  return {Lines(result.includedFolders), Lines(result.includedFiles),
          Lines(result.excludedFolders), Lines(result.excludedFiles),
          Lines(result.failedFolders),   Lines(result.failedFiles)};
}

// Orders paths below one folder as a walk meets them: by each component's
// place in its folder's listing, so a folder comes before its contents.
class WalkOrder {
 public:
  explicit WalkOrder(std::string root) : m_strRoot(std::move(root)) {}

  // `prefix` + each relative path + "\n", in walk order.
  std::string List(std::vector<std::string> relative,
                   const std::string& prefix) {
    std::sort(relative.begin(), relative.end(),
              [this](const std::string& a, const std::string& b) {
                return Key(a) < Key(b);
              });
    std::string text;
    for (const std::string& path : relative) text += prefix + path + "\n";
    return text;
  }

 private:
  std::vector<std::size_t> Key(const std::string& relative) {
    std::vector<std::size_t> key;
    std::string folder = m_strRoot;
    std::size_t start = 0;
    while (start <= relative.size()) {
      const std::size_t end =
          std::min(relative.find('/', start), relative.size());
      const std::string name = relative.substr(start, end - start);
      key.push_back(Place(folder, name));
      folder += "/" + name;
      start = end + 1;
    }
    return key;
  }

  std::size_t Place(const std::string& folder, const std::string& name) {
    auto found = m_listings.find(folder);
    if (found == m_listings.end()) {
      std::vector<platform::FolderEntry> entries;
      EXPECT_FALSE(platform::ListFolder(folder, entries)) << folder;
      std::vector<std::string> names;
      for (const platform::FolderEntry& entry : entries)
        names.push_back(entry.name);
      found = m_listings.emplace(folder, std::move(names)).first;
    }
    const std::vector<std::string>& names = found->second;
    const auto at = std::find(names.begin(), names.end(), name);
    EXPECT_NE(at, names.end()) << folder << "/" << name;
    return std::size_t(at - names.begin());
  }

  std::string m_strRoot;
  std::map<std::string, std::vector<std::string>> m_listings;
};

// The paths of `tree`'s folder `relative` as a walk from there lists them:
// full paths below it, each followed by "\n".
inline std::string InWalkOrder(const TempTree& tree,
                               const std::string& relative,
                               std::vector<std::string> paths) {
  const std::string root = tree.Path(relative);
  return WalkOrder(root).List(std::move(paths), root + "/");
}

// A 1 MB tmpfs at `folder`, unmounted when the test ends. Mounting takes
// root; a test without it sees Mounted() false and skips.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::string folder)
      : m_strFolder(std::move(folder)) {
    m_bMounted = geteuid() == 0 && mount("tmpfs", m_strFolder.c_str(), "tmpfs",
                                         0, "size=1m,mode=0755") == 0;
  }
  ~SmallFileSystem() {
    if (m_bMounted) umount2(m_strFolder.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return m_bMounted; }
  bool MakeReadOnly() const {
    return mount(nullptr, m_strFolder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
  }

 private:
  std::string m_strFolder;
  bool m_bMounted = false;
};

}  // namespace ostrel::testing
