// Names in a project's two settings files, which lie in its backup folder:
// "backupSettings.ini" (format, version names, timer options, counters and
// the version list) and "Exclusions.ini" (filter lines at its head, then the
// presets, the report mode and the filter options).
#pragma once

namespace ostrel {

inline constexpr char kSettingsFileName[] = "backupSettings.ini";
inline constexpr char kExclusionsFileName[] = "Exclusions.ini";

// backupSettings.ini
inline constexpr char kRestoreIndexSection[] = "Restore Index";
inline constexpr char kCleanupKey[] = "Cleanup";
inline constexpr char kFormatSection[] = "Format";
inline constexpr char kAppNameKey[] = "AppName";
inline constexpr char kArchiverPathKey[] = "Path";
inline constexpr char kBackupNameKey[] = "BaksName";
inline constexpr char kTimeSection[] = "Time";
inline constexpr char kUsaKey[] = "USA";
inline constexpr char kTimerSection[] = "Timer";
inline constexpr char kInterruptionKey[] = "Interruption";
inline constexpr char kInfinityKey[] = "Infinity";
inline constexpr char kShutdownKey[] = "Shutdown";
inline constexpr char kNumberOfBackupsSection[] = "Number Of Backups";
inline constexpr char kLimitKey[] = "Number";
inline constexpr char kLastBackupKey[] = "Last Bak";
inline constexpr char kActualNumberKey[] = "ActualNum";
inline constexpr char kBackupIndexSection[] = "Backup Index";
inline constexpr char kIndexCountKey[] = "Number";
inline constexpr char kVersionTimeKey[] = "Time";

// Exclusions.ini
inline constexpr char kExclusionsSection[] = "Exclusions";
inline constexpr char kExistKey[] = "Exist";
inline constexpr char kReportSection[] = "Report";
inline constexpr char kReportTypeKey[] = "Type";
inline constexpr char kFilterSection[] = "Filter";
inline constexpr char kResultKey[] = "Result";
inline constexpr char kRootKey[] = "Root";
inline constexpr char kFilterTypeKey[] = "Type";
inline constexpr char kTermCountKey[] = "NumberOf";

// The presets' keys in "Exclusions", in the order their lines are written.
inline constexpr const char* kPresetKeys[] = {"Debug", "IDB", "OLD",
                                              "Upgrade", "EXE", "DLL"};
inline constexpr int kPresetCount = 6;

// Storage formats, compared exactly.
inline constexpr char kFormatFolders[] = "Folders";
inline constexpr char kFormat7Zip[] = "7-Zip";
inline constexpr char kFormatWinRar[] = "WinRAR";
inline constexpr char kNoArchiver[] = "non";

}  // namespace ostrel
