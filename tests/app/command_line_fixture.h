// What the command-line end-to-end tests share: a private configuration
// folder with a project registry, projects with their backup folders and
// settings files written as text, and the built program started in it as a
// build system starts it (no display, stdin not a terminal, a time limit).
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/profile_file.h"
#include "tests/support/child_process.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// A project as the registry and its two settings files describe it.
struct ProjectSetup {
  std::string title = "Site";
  std::string format = "Folders";
  std::string archiver = "non";
  int limit = 0;            // the most versions kept; 0: no limit
  std::string filter = {};  // the filter lines, each ended by "\n"
  int reportType = 0;       // 0 none, 1 last backup, 2 incremental
  int viewResult = 0;       // tell the person at the end
  int onRoot = 0;
  int filterType = 0;  // 0 exclude, 1 include
  bool deleted = false;
};

// One run of the program: its exit status (128 + n when killed by signal
// n; none when it did not end in time) and what it printed on stderr.
struct RunResult {
  std::optional<int> status;
  std::string stderrText;
};

// "backupSettings.ini" as the Backup Format dialog leaves it, with the
// project's format, archiver, version name and limit.
inline std::string SettingsTextOf(const ProjectSetup& p) {
  return SettingsText({.format = p.format,
                       .archiver = p.archiver,
                       .backupName = p.title,
                       .limit = p.limit});
}

// "Exclusions.ini" as the Backup Exclusion dialog's OK leaves it.
inline std::string ExclusionsTextOf(const ProjectSetup& p) {
  return ExclusionsText({.head = p.filter,
                         .report = p.reportType,
                         .result = p.viewResult,
                         .root = p.onRoot,
                         .type = p.filterType});
}

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() : m_tree("xdg/ostrel/\nrun/\nout/\nbackups/\n") {
    std::filesystem::permissions(m_tree.Path("run"),
                                 std::filesystem::perms::owner_all);
  }

  // Registers a project whose folder is "<title>/" (made when missing) and
  // whose backup folder "backups/<title>/" holds both settings files.
  // Returns the project folder's path, without a final "/".
  std::string AddProject(const ProjectSetup& setup) {
    m_tree.Make(setup.title + "/\n" + Backup(setup.title) + "/\n");
    m_tree.Write(Backup(setup.title) + "/backupSettings.ini",
                 SettingsTextOf(setup));
    m_tree.Write(Backup(setup.title) + "/Exclusions.ini",
                 ExclusionsTextOf(setup));
    m_projects.push_back(setup);
    m_tree.Write("xdg/ostrel/Ostrel.ini", RegistryText());
    return m_tree.Path(setup.title);
  }

  // Runs "ostrel <arguments>" to its end.
  RunResult Run(const std::vector<std::string>& arguments,
                const EnvironmentChanges& extra = {}) {
    ChildProcess ostrel(Program(), arguments, Environment(extra), NextStem());
    RunResult result;
    result.status = ostrel.WaitForExit(kChildTimeout);
    result.stderrText = ostrel.Stderr();
    return result;
  }

  // Starts "ostrel <arguments>" and leaves it running. A shell that prints
  // its process id on stdout and then becomes the program starts it, so
  // that the test can signal it.
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                      pid_t& pid) {
    std::vector<std::string> shellArguments{"-c", "echo $$; exec \"$0\" \"$@\"",
                                            Program()};
    shellArguments.insert(shellArguments.end(), arguments.begin(),
                          arguments.end());
    auto child = std::make_unique<ChildProcess>("/bin/sh", shellArguments,
                                                Environment({}), NextStem());
    pid = -1;
    if (child->WaitForStdout("\n", kChildTimeout)) {
      pid = static_cast<pid_t>(std::stol(child->Stdout()));
    }
    return child;
  }

  static std::string Backup(const std::string& title) {
    return "backups/" + title;
  }
  std::string BackupPath(const std::string& title) const {
    return m_tree.Path(Backup(title)) + "/";
  }

  // The entries of a backup folder but its two settings files and the
  // report: the versions, and anything a backup left behind. Sorted.
  // A command-line run hands the version it replaced to a deleting process
  // of its own and does not wait for it: true once that version is gone
  // from the backup folder, waiting a few seconds for it.
  bool ReplacedVersionsGone(const std::string& title) const {
    const auto left = [&] {
      for (const std::string& name : VersionEntries(title))
        if (name.starts_with(".ostrel-old.")) return true;
      return false;
    };
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (left() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !left();
  }

  std::vector<std::string> VersionEntries(const std::string& title) const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(m_tree.Path(Backup(title)))) {
      const std::string name = entry.path().filename().string();
      if (name != "backupSettings.ini" && name != "Exclusions.ini" &&
          name != "BakReport.log") {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Setting(const std::string& title, const std::string& section,
                      const std::string& key) const {
    CProfileFile settings;
    settings.SetPath(BackupPath(title) + "backupSettings.ini");
    return settings.ReadString(section, key);
  }

  // Makes `relative` an executable file with this text; returns its path.
  std::string WriteScript(const std::string& relative,
                          const std::string& text) const {
    m_tree.Write(relative, text);
    EXPECT_EQ(chmod(m_tree.Path(relative).c_str(), 0755), 0);
    return m_tree.Path(relative);
  }

  EnvironmentChanges Environment(const EnvironmentChanges& extra) const {
    EnvironmentChanges changes{{"XDG_CONFIG_HOME", m_tree.Path("xdg")},
                               {"XDG_RUNTIME_DIR", m_tree.Path("run")},
                               {"OSTREL_NO_GUI", "1"},
                               {"DISPLAY", std::nullopt},
                               {"WAYLAND_DISPLAY", std::nullopt}};
    for (const auto& [name, value] : extra) changes[name] = value;
    return changes;
  }

  TempTree m_tree;

 private:
  static std::string Program() {
    return std::string(OSTREL_BINARY_DIR) + "/ostrel";
  }

  std::string NextStem() {
    return m_tree.Path("out/run" + std::to_string(++m_nRuns));
  }

  // The registry as the window writes it: the index, then one section per
  // project in number order.
  std::string RegistryText() const {
    std::string text =
        "[Project Index]\nNumber=" + std::to_string(m_projects.size()) + "\n";
    for (std::size_t i = 0; i < m_projects.size(); ++i) {
      text += std::to_string(i + 1) + "=" + m_projects[i].title + "\n";
    }
    for (const ProjectSetup& p : m_projects) {
      text += "[" + p.title + "]\nName=" + p.title +
              "\nPath=" + m_tree.Path(p.title) +
              "/\nBackup=" + BackupPath(p.title) +
              "\nDelete=" + (p.deleted ? "1" : "0") + "\n";
    }
    return text;
  }

  std::vector<ProjectSetup> m_projects;
  int m_nRuns = 0;
};

}  // namespace ostrel::testing
