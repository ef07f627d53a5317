// CExclusionSettings: the one owner of the sections of a project's
// "Exclusions.ini" (the presets, the report mode, the filter options and,
// last, the Linux presets).
// The filter lines at the file's head are the backup engine's and
// exclusions_head.h's; every write here keeps them.
//
// - Load reads the file once; the snapshot's fields all come from that one
//   version of the file. Absent keys read as "" and as 0.
// - Each change is one call here, written in one locked replace of the file:
//   all of its keys land or none. Every write returns whether it landed.
// - Bound to no folder, nothing is read and every write fails.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/profile_file.h"
#include "projects/settings_keys.h"

namespace ostrel {

// What the Backup Exclusion dialog hands over when it is confirmed.
struct ExclusionChoices {
  bool include = false;  // include mode: only matching entries are copied
  std::string filter;    // the typed terms with "|" between them
  // The presets' terms in key order ("Debug" … "DLL"); empty when off.
  // Several terms of one preset are separated by line feeds.
  std::array<std::string, kPresetCount> presets;
  // The same for the Linux presets, whose terms follow those above.
  std::array<std::string, kLinuxPresetCount> linuxPresets;
  std::string maxBackups;     // the number of versions as typed ("" is 0)
  bool linkUnchanged = true;  // link unchanged files to the newest version
  int report = 0;             // 0 none, 1 last backup, 2 incremental
  bool root = false;          // copy only what lies directly in the folder
  bool result = false;        // offer the report after a backup
};

// Exclusions.ini as one read found it.
class CExclusionsSnapshot {
 public:
  // Which presets are on, in key order ("Debug" … "DLL").
  std::array<bool, kPresetCount> Presets() const;
  // Which Linux presets are on, in key order; a file written before they
  // existed has none on.
  std::array<bool, kLinuxPresetCount> LinuxPresets() const;
  int ReportType() const;    // 0 none, 1 last backup, 2 incremental
  bool ViewResult() const;   // offer the report after a backup
  bool OnRoot() const;       // only what lies directly in the folder
  bool IncludeMode() const;  // the filter names what is copied
  // The typed terms, for the dialog to show again: how many, and term
  // `index` (1 to TermCount()) with the "*" stored before a "." term gone.
  int TermCount() const;
  std::string Term(int index) const;

 private:
  friend class CExclusionSettings;
  explicit CExclusionsSnapshot(CProfileSnapshot values)
      : m_values(std::move(values)) {}

  CProfileSnapshot m_values;
};

class CExclusionSettings {
 public:
  // Bound to no folder.
  CExclusionSettings() = default;
  // The file in `backupFolder` (with or without its final "/").
  explicit CExclusionSettings(const std::string& backupFolder);

  const std::string& GetPath() const { return m_strPath; }
  CExclusionsSnapshot Load() const;

  // Empties the file, making it when missing (its folder must exist). Not
  // reported: the writes that follow fail on their own.
  void Empty() const;
  // A new project's presets, all off: "Debug", "IDB", "OLD" and "Upgrade".
  [[nodiscard]] bool WriteCreationValues() const;
  // The dialog's choices as sections: the presets (exclude mode only),
  // "Exist", "Report", "Filter" with the typed terms, and last the Linux
  // presets (exclude mode only), past "Filter" where the settings check
  // stops reading. A term that starts with "." is stored behind a "*". A
  // term holding a line break cannot be a value and is left out of the keys
  // (the head lines hold it, split).
  [[nodiscard]] bool WriteChoices(const ExclusionChoices& choices) const;

 private:
  std::string m_strPath;
};

}  // namespace ostrel
