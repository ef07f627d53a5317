// What the restore tests share: "Site" of the backup tests, with versions
// made on disk and listed in its index (folders, or archives packed by the
// real 7zz or the RAR stand-in), and readers for the project folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile_file.h"
#include "core/silent_progress.h"
#include "engine/archive/archiver.h"
#include "engine/copy/folder_tree.h"
#include "engine/versions/make_archive.h"
#include "engine/versions/versions.h"
#include "platform/process.h"
#include "tests/engine/versions/backup_fixture.h"

namespace ostrel::testing {

// The RAR stand-in lies in the source tree beside the other test support.
inline std::string RarStandIn() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("/engine/")) + "/support/rar_standin.sh";
}

// The archiver a format's versions are packed and unpacked with here, in
// double quotes as the window keeps it; "non" for folders.
inline std::string ArchiverFor(const std::string& format) {
  if (format == "7-Zip") return '"' + platform::FindOnPath("7zz") + '"';
  if (format == "WinRAR") return '"' + RarStandIn() + '"';
  return "non";
}

// Packs `folder` as the version `name` of `backupFolder` in `format`, the
// way a backup does, and removes the folder: only the archive is left.
inline void PackVersionFolder(const std::string& folder,
                              const std::string& name,
                              const std::string& backupFolder,
                              const std::string& format) {
  CSilentProgress progress;
  EXPECT_EQ(PackStagingFolder(folder, VersionPath(backupFolder, name, format),
                              ArchiverFor(format), format, progress, {}),
            PackResult::Made);
  EXPECT_TRUE(DeleteTree(folder, DeleteScope::Folder)) << folder;
}

// The three formats, for tests that hold for each.
inline const std::vector<std::string> kRestoreFormats = {"Folders", "7-Zip",
                                                         "WinRAR"};

class RestoreTest : public BackupTest {
 protected:
  // The version "Site(0000n);01-02-2026;10-0n" with the tree `description`
  // (TempTree's form), in `format`, listed in slot n of the index.
  struct Version {
    int number;
    std::string description;
  };

  // Makes `format` the project's format and the versions on disk, and
  // writes the index ("Number" = the count, or `listed` when given).
  void UseVersions(const std::string& format,
                   const std::vector<Version>& versions, int listed = -1) {
    if (format == "7-Zip" && platform::FindOnPath("7zz").empty())
      GTEST_SKIP() << "7zz is not installed here";
    std::string index =
        "[Backup Index]\nNumber=" +
        std::to_string(listed < 0 ? int(versions.size()) : listed) + "\n";
    std::string times;
    for (const Version& version : versions) {
      const std::string name = VersionName(version.number);
      index += std::to_string(version.number) + "=" + name + "\n";
      times += "[" + name + "]\nTime=Sunday  01/02/2026  10:0" +
               std::to_string(version.number) + ":00  \n";
      MakeVersion(format, name, version.description);
    }
    SetSettings(SiteSettings(0, format, ArchiverFor(format), index + times));
  }

  static std::string VersionName(int number) {
    return "Site(0000" + std::to_string(number) + ");01-02-2026;10-0" +
           std::to_string(number);
  }

  // The version's folder, or its archive packed from such a folder.
  void MakeVersion(const std::string& format, const std::string& name,
                   const std::string& description) {
    const std::string folder = "bak/" + name;
    m_tree.Make(folder + "/");
    std::string lines;
    for (const std::string& line : Lines(description))
      if (!line.empty()) lines += folder + "/" + line + "\n";
    m_tree.Make(lines);
    if (format == "Folders") return;
    PackVersionFolder(m_tree.Path(folder), name, Bak(), format);
  }

  // The project folder's tree in TempTree's form.
  std::string ProjectTree() const { return m_tree.Describe("work"); }

  std::string CleanupKey() const {
    return CProfileFile(m_model.m_active.Settings().GetPath())
        .ReadString("Restore Index", "Cleanup");
  }
};

}  // namespace ostrel::testing
