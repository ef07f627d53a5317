// Names a project's settings share with the rest of the system: the two
// files in its backup folder, "backupSettings.ini" (format, version names,
// timer options, counters and the version list) and "Exclusions.ini" (filter
// lines at its head, then the presets, the report mode, the filter options
// and the Linux presets), and the storage formats. The sections and keys inside
// the files are named only by their owners, projects/project_settings.* and
// projects/exclusion_settings.*.
#pragma once

namespace ostrel {

inline constexpr char kSettingsFileName[] = "backupSettings.ini";
inline constexpr char kExclusionsFileName[] = "Exclusions.ini";

// The Backup Exclusion dialog's presets ("Debug", "IDB", "OLD", "Upgrade",
// "EXE", "DLL"), each a key of "Exclusions.ini".
inline constexpr int kPresetCount = 6;
// Its presets for Linux projects, each a key of the section of their own
// that "Exclusions.ini" ends with.
inline constexpr int kLinuxPresetCount = 6;

// Storage formats, compared exactly.
inline constexpr char kFormatFolders[] = "Folders";
inline constexpr char kFormat7Zip[] = "7-Zip";
inline constexpr char kFormatWinRar[] = "WinRAR";
inline constexpr char kNoArchiver[] = "non";

}  // namespace ostrel
