// A project's two settings files as text, written out by hand the way the
// program lays them out, for tests that start from such files or compare
// what the program wrote with them byte for byte. The defaults are a new
// project "Site" after both configuration dialogs' OK with nothing changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::testing {

// "backupSettings.ini": the sections in their fixed order, then `tail`.
struct SettingsFields {
  bool cleanup = false;
  std::string format = "Folders";
  std::string archiver = "non";
  // "BaksName", written by the Backup Format dialog; absent when none.
  std::optional<std::string> backupName = "Site";
  std::array<std::string, 3> time = {"Date", "Day Name", "Time"};
  bool usa = false;
  bool noInterruption = true;
  bool infinity = false;
  bool shutdown = false;
  int limit = 0;
  int lastSlot = 0;    // "Last Bak"
  int lastNumber = 0;  // "ActualNum"
  // "Link Unchanged"; absent, as in files made before it existed, when none.
  std::optional<int> linkUnchanged{};
  // The lines after the counters: the version list and the versions' own
  // sections, each line ended by "\n".
  std::string tail{};
};
std::string SettingsText(const SettingsFields& fields = {});

// "Exclusions.ini" after a save of the Backup Exclusion dialog: the head
// lines, then "Exclusions", "Report", "Filter" and "Linux Presets".
struct ExclusionsFields {
  std::string head{};  // the filter lines, each ended by "\n"
  // The six presets' keys in order; none in include mode.
  std::optional<std::array<int, 6>> presets = std::array<int, 6>{};
  int exist = 0;
  int report = 0;  // "Report" "Type"
  int result = 0;
  int root = 0;
  int type = 0;                      // "Filter" "Type": 0 exclude, 1 include
  std::vector<std::string> terms{};  // as stored, after "NumberOf"
  // The Linux presets' keys in order, in a section of their own after
  // "Filter"; none in include mode, nor in a file from before them.
  std::optional<std::array<int, 6>> linuxPresets = std::array<int, 6>{};
};
std::string ExclusionsText(const ExclusionsFields& fields = {});

// "Exclusions.ini" right after creation: its first four presets, off.
std::string ExclusionsAtCreation();

}  // namespace ostrel::testing
