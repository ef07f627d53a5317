// The access and modification times of an entry, for tests that check they
// are kept: PastTimes gives each number times of its own, long ago and with
// nanoseconds no coarser clock would keep; SetTimes stamps an entry (never
// through a link) and TimesOf reads them back, so a test compares whole
// pairs in one assertion.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

namespace ostrel::testing {

struct EntryTimes {
  timespec access{};
  timespec modify{};
  bool operator==(const EntryTimes& other) const {
    return access.tv_sec == other.access.tv_sec &&
           access.tv_nsec == other.access.tv_nsec &&
           modify.tv_sec == other.modify.tv_sec &&
           modify.tv_nsec == other.modify.tv_nsec;
  }
};

inline void PrintTo(const EntryTimes& times, std::ostream* out) {
  *out << "access " << times.access.tv_sec << "." << times.access.tv_nsec
       << " modify " << times.modify.tv_sec << "." << times.modify.tv_nsec;
}

inline EntryTimes PastTimes(long number) {
  return {{1300000000 + number, 987654321 - number * 1111},
          {1200000000 + number * 1000, 123456789 - number * 1111}};
}

inline void SetTimes(const std::string& path, const EntryTimes& times) {
  const timespec pair[2] = {times.access, times.modify};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), pair, AT_SYMLINK_NOFOLLOW), 0)
      << path;
}

inline EntryTimes TimesOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return {info.st_atim, info.st_mtim};
}

// Gives the folders `relative` (each below `root`; "" is `root` itself)
// past times of their own, in order, and returns them.
inline std::vector<EntryTimes> StampFolders(
    const std::string& root, const std::vector<std::string>& relative) {
  std::vector<EntryTimes> stamped;
  for (const std::string& folder : relative) {
    stamped.push_back(PastTimes(long(stamped.size())));
    SetTimes(folder.empty() ? root : root + "/" + folder, stamped.back());
  }
  return stamped;
}

// Expects the folders `relative` below `root` to have the times `stamped`
// gave their namesakes.
inline void ExpectFolderTimes(const std::string& root,
                              const std::vector<std::string>& relative,
                              const std::vector<EntryTimes>& stamped) {
  for (std::size_t at = 0; at < relative.size(); ++at) {
    const std::string& folder = relative[at];
    EXPECT_EQ(TimesOf(folder.empty() ? root : root + "/" + folder), stamped[at])
        << folder;
  }
}

}  // namespace ostrel::testing
