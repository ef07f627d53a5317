// CProjectSettings: the one owner of a project's "backupSettings.ini" (its
// storage format, version names, timer options, counters and version list).
//
// - Load reads the file once; the snapshot's fields all come from that one
//   version of the file. Absent keys read as "" and as 0.
// - Each change is one call here, and a call that changes several keys
//   writes them in one locked replace of the file: all of them land or none,
//   and keys that others write meanwhile survive. Every write returns
//   whether it landed.
// - The file keeps its first-written order: creation writes the sections in
//   the order the settings check finds them by line (headers on lines 0, 2,
//   6, 11 and 15 once the Backup Format dialog has added "BaksName").
// - Bound to no folder, nothing is read and every write fails: the file is
//   never looked for in the working folder.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "core/profile_file.h"

namespace ostrel {

// The three time parts of a version's operation time ("Date", "Day Name",
// "Time" or "Non"), in order, and whether dates go month first.
struct TimeParts {
  std::array<std::string, 3> parts;
  bool usa = false;
};

// The Backup Timer dialog's boxes.
struct TimerOptions {
  bool noInterruption = false;  // no timed backup while the last one runs
  bool infinity = false;        // repeat until stopped
  bool shutdown = false;        // shut the system down afterwards
};

// What a new version changes in the index.
struct VersionRecord {
  int number = 0;        // the number in its name ("ActualNum")
  int slot = 0;          // its slot ("Last Bak" and the slot's key)
  int count = 0;         // the slots in use afterwards
  bool limited = false;  // false: the limit key goes (and reads as 0)
  std::string name;      // the version's name
  std::string time;      // its operation time (its section's "Time")
  // The version it replaces, whose own section leaves with it; empty when
  // none does.
  std::string retired;
};

// backupSettings.ini as one read found it.
class CSettingsSnapshot {
 public:
  bool Cleanup() const;              // the Restore dialog's "Cleanup" box
  std::string FormatName() const;    // "Folders", "7-Zip" or "WinRAR"
  std::string ArchiverPath() const;  // unquoted; "non" for folders
  std::string BackupName() const;    // the base of the version names
  TimeParts Time() const;
  TimerOptions Timer() const;

  // The counters. None reads below 0, whatever the file holds: a limit
  // edited below zero is no limit, so it never removes a version.
  int VersionLimit() const;  // the most versions kept; 0: no limit
  // Whether a "Folders" version links the files the newest version holds
  // unchanged instead of copying them.
  bool LinkUnchanged() const;
  int LastSlot() const;      // the slot the last backup wrote
  int LastNumber() const;    // the number of the last version made
  int VersionCount() const;  // slots in the version list
  // The name in slot `slot` (1 to VersionCount()); "" for a gap.
  std::string SlotName(int slot) const;
  // When the version `name` was made, as its operation time.
  std::string VersionTime(const std::string& name) const;

 private:
  friend class CProjectSettings;
  explicit CSettingsSnapshot(CProfileSnapshot values)
      : m_values(std::move(values)) {}
  int Counter(const char* section, const char* key) const;

  CProfileSnapshot m_values;
};

class CProjectSettings {
 public:
  // Bound to no folder.
  CProjectSettings() = default;
  // The file in `backupFolder` (with or without its final "/").
  explicit CProjectSettings(const std::string& backupFolder);

  const std::string& GetPath() const { return m_strPath; }
  CSettingsSnapshot Load() const;

  // Creation: a missing file is made, an existing one keeps its lines (the
  // version list and the name stay) and takes the values of a new project.
  [[nodiscard]] bool WriteCreationValues() const;
  // The Backup Format dialog's OK: the name and the time parts.
  [[nodiscard]] bool WriteNameAndTime(const std::string& backupName,
                                      const TimeParts& time) const;
  [[nodiscard]] bool WriteCleanup(bool cleanup) const;
  // The Backup Timer dialog's three boxes, as one write.
  [[nodiscard]] bool WriteTimer(const TimerOptions& timer) const;
  // The Backup Exclusion dialog's version choices, as one write: the limit
  // as the person typed it ("" stands for 0) and the linking of unchanged
  // files.
  [[nodiscard]] bool WriteVersionOptions(const std::string& typedLimit,
                                         bool linkUnchanged) const;
  // "Last Bak" follows the version list's count; "ActualNum" is written back
  // as it reads, so an absent one becomes "0".
  [[nodiscard]] bool AlignCounters() const;
  // The counters, the slot, the version's own "Time" and the retired
  // version's section leaving, as one write.
  [[nodiscard]] bool WriteVersionRecord(const VersionRecord& record) const;
  // "Backup Index" goes and comes back with "Number" = "0"; "Last Bak" and
  // "ActualNum" become "0". The versions' own sections stay.
  [[nodiscard]] bool ResetVersionList() const;
  // ResetVersionList and the limit "0", together.
  [[nodiscard]] bool ResetVersionListAndLimit() const;
  // Changing the storage format: the index is emptied (before the format is
  // written as well, when `hadVersions`) and the new format stored.
  [[nodiscard]] bool WriteFormatWithEmptyIndex(const std::string& format,
                                               const std::string& archiverPath,
                                               bool hadVersions) const;

 private:
  bool Edit(const std::function<void(CProfileEdit&)>& change) const;

  std::string m_strPath;
};

}  // namespace ostrel
