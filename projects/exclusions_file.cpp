// The file is rewritten from scratch in a fixed order (filter lines, then
// "Exclusions", "Report", "Filter" and "Linux Presets"), so the settings
// check finds its three headers in the order it wants them.
#include <algorithm>
#include <span>

#include "projects/exclusions_head.h"
#include "projects/project_settings.h"
#include "projects/settings_files.h"

namespace ostrel {
namespace {

void AppendPresets(std::string& lines, std::span<const std::string> presets) {
  for (const std::string& preset : presets) {
    if (preset.empty()) continue;
    if (!lines.empty()) lines += '\n';
    lines += preset;
  }
}

// The terms of the presets that are on, one a line: the first six in key
// order, then the Linux ones in theirs.
std::string PresetLines(const ExclusionChoices& choices) {
  std::string lines;
  AppendPresets(lines, choices.presets);
  AppendPresets(lines, choices.linuxPresets);
  return lines;
}

// The presets (exclude mode only) and then the typed terms, one a line.
std::string FilterLines(const ExclusionChoices& choices) {
  std::string lines = choices.include ? std::string() : PresetLines(choices);
  if (!lines.empty() && !choices.filter.empty()) lines += '\n';
  lines += choices.filter;
  std::replace(lines.begin(), lines.end(), '|', '\n');
  return lines;
}

}  // namespace

SavedExclusions SaveExclusionsFile(const std::string& backupFolder,
                                   const ExclusionChoices& choices) {
  // Files of its own: the folder may be another project's than the active
  // one.
  const CExclusionSettings exclusions(backupFolder);
  exclusions.Empty();

  SavedExclusions saved;
  const std::string filterLines = FilterLines(choices);
  if (!filterLines.empty()) {
    saved.headLines = HeadLines(filterLines);
    StartExclusionsFile(backupFolder, saved.headLines);
  }
  const bool sections = exclusions.WriteChoices(choices);

  // The limit goes apart from the counters, so that a refused one still
  // lets them follow the version list.
  const CProjectSettings settings(backupFolder);
  const bool limit =
      settings.WriteVersionOptions(choices.maxBackups, choices.linkUnchanged);
  const bool counters = settings.AlignCounters();
  saved.written = sections && limit && counters;
  return saved;
}

}  // namespace ostrel
