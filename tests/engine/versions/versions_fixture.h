// What the version tests share: a backup folder "bak/" in a temporary tree,
// its settings file beside it (so the folder lists only versions), a fixed
// clock in UTC, and readers that show the index and the versions on disk
// as one text each, for whole comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "core/excp.h"
#include "core/profile_file.h"
#include "engine/versions/version_commit.h"
#include "engine/versions/version_entries.h"
#include "engine/versions/versions.h"
#include "platform/file_system.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

constexpr std::time_t kStart = 1700000000;  // 14-11-2023 22:13:20 UTC

// A project whose format dialog stored the base name "Site", with a limit of
// `limit` versions and nothing backed up yet.
inline std::string FreshSettings(int limit) {
  return "[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n"
         "[Time]\n1=Date\n2=Day Name\n3=Time\nUSA=0\n"
         "[Number Of Backups]\nNumber=" +
         std::to_string(limit) + "\nLast Bak=0\nActualNum=0\n";
}

// The name of backup `number`: the tests make backup n at n minutes after
// kStart.
inline std::string Version(int number) {
  return VersionName("Site", number, kStart + 60 * number);
}

// The lines of `section` in `text`, header left out; "(none)" when the
// section is absent.
inline std::string SectionLines(const std::string& text,
                                std::string_view section) {
  const std::string header = "[" + std::string(section) + "]";
  std::string lines;
  bool inside = false;
  bool found = false;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.front() == '[') {
      inside = line == header && !found;
      found = found || inside;
    } else if (inside) {
      lines += line + "\n";
    }
  }
  return found ? lines : "(none)";
}

// The entries directly in `folder`, sorted, one a line, folders with "/".
inline std::string EntriesOf(const std::string& folder) {
  std::vector<platform::FolderEntry> entries;
  EXPECT_FALSE(platform::ListFolder(folder, entries));
  std::vector<std::string> names;
  for (const auto& entry : entries)
    names.push_back(entry.name +
                    (entry.kind == platform::EntryKind::Folder ? "/" : ""));
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

class VersionsTest : public ::testing::Test {
 protected:
  VersionsTest() { m_tree.Make("bak/"); }

  void WriteSettings(const std::string& text) const {
    m_tree.Write("backupSettings.ini", text);
  }
  std::string SettingsText() const { return m_tree.Read("backupSettings.ini"); }

  // "Number Of Backups" and "Backup Index" as they stand, one after the
  // other.
  std::string Index() const {
    const std::string text = SettingsText();
    return SectionLines(text, "Number Of Backups") + "--\n" +
           SectionLines(text, "Backup Index");
  }

  std::string OnDisk() const { return EntriesOf(m_backup); }

  // Plans backup `minute`'s version (kStart + that many minutes).
  VersionPlan Plan(int minute) {
    return PlanVersion(m_settings.Load(), m_backup, kStart + 60 * minute);
  }

  // Ends a planned backup as a successful one does: something copied into
  // the staging folder, then the commit, then the replaced version's
  // deletion.
  void Complete(const VersionPlan& plan) {
    m_tree.Write(
        std::string("bak/") + kStagingPrefix + plan.m_strName + "/main.cpp",
        "int main() {}");
    const std::string trash = CommitVersion(m_settings, plan, "op time");
    if (!trash.empty()) {
      EXPECT_TRUE(DeleteReplacedVersion(trash)) << trash;
    }
  }

  // The error number that `run` throws, or -1 when it throws none.
  template <typename Run>
  static int ErrorOf(Run run) {
    try {
      run();
    } catch (const CExcp& error) {
      return ErrorNumber(error.m_nError);
    }
    return -1;
  }

  ScopedEnv m_zone{"TZ", "UTC"};
  TempTree m_tree;
  const std::string m_backup = m_tree.Path("bak") + "/";
  const CProjectSettings m_settings{m_tree.Root()};
  // The same file for the edits a person makes by hand.
  CProfileFile m_file{m_settings.GetPath()};
};

}  // namespace ostrel::testing
