// The file is rewritten from scratch in a fixed order (filter lines, then
// "Exclusions", "Report" and "Filter"), so the settings check finds the
// three headers in the order it wants them.
#include <algorithm>

#include "projects/exclusions_head.h"
#include "projects/project_settings.h"
#include "projects/settings_files.h"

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

  // The limit goes alone, so that a refused one still lets the counters
  // follow the version list.
  const CProjectSettings settings(backupFolder);
  const bool limit = settings.WriteVersionLimit(choices.maxBackups);
  const bool counters = settings.AlignCounters();
  saved.written = sections && limit && counters;
  return saved;
}

}  // namespace ostrel
