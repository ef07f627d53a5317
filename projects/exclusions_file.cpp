// The file is rewritten from scratch in a fixed order (filter lines, then
// "Exclusions", "Report" and "Filter"), so the settings check finds the
// three headers in the order it wants them.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "projects/exclusions_head.h"
#include "projects/settings_files.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

// The terms of the presets that are on, in key order, one a line.
std::string PresetLines(const ExclusionChoices& choices) {
  std::string lines;
  for (const std::string& preset : choices.presets) {
    if (preset.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += preset;
  }
  return lines;
}

// The presets (exclude mode only) and then the typed terms, one a line.
std::string FilterLines(const ExclusionChoices& choices,
                        const std::string& presetLines) {
  std::string lines = choices.include ? std::string() : presetLines;
  if (!lines.empty() && !choices.filter.empty()) lines += '\n';
  lines += choices.filter;
  std::replace(lines.begin(), lines.end(), '|', '\n');
  return lines;
}

void WritePresetKeys(CProfileFile& exclusions,
                     const ExclusionChoices& choices) {
  for (int i = 0; i < kPresetCount; ++i) {
    exclusions.WriteString(kExclusionsSection, kPresetKeys[i],
                           choices.presets[i].empty() ? "0" : "1");
  }
}

// The typed terms again, for the dialog to show next time. A term that
// starts with "." is stored behind a "*", which the dialog takes off.
void WriteTypedTerms(CProfileFile& exclusions, const std::string& filter) {
  const auto bars = std::count(filter.begin(), filter.end(), '|');
  exclusions.WriteInt(kFilterSection, kTermCountKey,
                      static_cast<int>(bars) + 1);
  std::size_t start = 0;
  for (int key = 1;; ++key) {
    const std::size_t bar = filter.find('|', start);
    const std::string term = filter.substr(start, bar - start);
    exclusions.WriteIndexed(kFilterSection, key,
                            term.starts_with('.') ? "*" + term : term);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

// The limit as typed; the slot of the last backup follows the version
// list; the serial count is written back as read, so an absent one
// becomes "0".
void WriteBackupCounts(const std::string& backupFolder,
                       const std::string& maxBackups) {
  CProfileFile settings;
  settings.SetPath(SettingsFilePath(backupFolder));
  settings.WriteString(kNumberOfBackupsSection, kLimitKey,
                       maxBackups.empty() ? "0" : maxBackups);
  settings.WriteInt(kNumberOfBackupsSection, kLastBackupKey,
                    settings.ReadInt(kBackupIndexSection, kIndexCountKey));
  settings.WriteInt(
      kNumberOfBackupsSection, kActualNumberKey,
      settings.ReadInt(kNumberOfBackupsSection, kActualNumberKey));
}

}  // namespace

std::string SaveExclusionsFile(const std::string& backupFolder,
                               const ExclusionChoices& choices) {
  // Files of its own: the folder may be another project's than the active
  // one, whose files stay bound as they are.
  CProfileFile exclusions;
  exclusions.Create(ExclusionsFilePath(backupFolder), /*hidden=*/true,
                    /*recreate=*/true);

  const std::string presetLines = PresetLines(choices);
  const std::string filterLines = FilterLines(choices, presetLines);
  std::string headLines;
  if (!filterLines.empty()) {
    headLines = HeadLines(filterLines);
    StartExclusionsFile(backupFolder, headLines);
  }

  if (!choices.include) WritePresetKeys(exclusions, choices);
  const bool presetsUsed = !choices.include && !presetLines.empty();
  exclusions.WriteInt(kExclusionsSection, kExistKey, presetsUsed ? 1 : 0);

  WriteBackupCounts(backupFolder, choices.maxBackups);

  exclusions.WriteInt(kReportSection, kReportTypeKey, choices.report);
  exclusions.WriteInt(kFilterSection, kResultKey, choices.result ? 1 : 0);
  exclusions.WriteInt(kFilterSection, kRootKey, choices.root ? 1 : 0);
  exclusions.WriteInt(kFilterSection, kFilterTypeKey, choices.include ? 1 : 0);
  if (!choices.filter.empty()) WriteTypedTerms(exclusions, choices.filter);
  return headLines;
}

}  // namespace ostrel
