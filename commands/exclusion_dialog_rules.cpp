// The checks throw at the first fault, in the dialog's order, so the person
// always sees the first problem of the field and nothing is saved.
#include "commands/exclusion_dialog_rules.h"

#include <string_view>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"
#include "projects/project_fields.h"
#include "projects/project_settings.h"

namespace ostrel {
namespace {

// Characters a filter term cannot hold: they could never be part of a name.
constexpr std::string_view kRefusedFilterChars = "\"*/<>?\\";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// clang-format off
const std::array<ExclusionPreset, kPresetCount>& ExclusionPresets() {
  // The two texts of "Debug" differ on purpose: a project saved with it on
  // gets the loaded text back, one ticked now gets the click text.
  static const std::array<ExclusionPreset, kPresetCount> presets = {{
      {1030, " Debug files", "Debug",
       ".suo\nvcproj.\n.pdb\n.idb\n.obj\n.dep\n.res\n.manifest\n.pch\n.pdb\n.ilk\nBuildLog.htm",
       ".suo\n.user\n.pdb\n.idb\n.obj\n.dep\n.manifest\n.pch\n.res\n.pdb\n.ilk\nBuildLog.htm",
       ".suo, .user, .pdb, .idb, .obj, .dep, .manifest, .pch, .res, .pdb, .ilk and BuildLog.htm"},
      {1031, " VC++ Intellisense Database", "IDB", ".ncb", ".ncb", ".ncb"},
      {1035, " Backup files after Upgrade", "OLD", ".old", ".old", ".old"},
      {1036, " Upgrade logs after Upgrade", "Upgrade",
       "_UpgradeReport_Files\nUpgradeLog.XML",
       "_UpgradeReport_Files\nUpgradeLog.XML",
       "_UpgradeReport_Files and UpgradeLog.XML"},
      {1032, " Project Execution files", "EXE", ".exe", ".exe", ".exe"},
      {1033, " Project Dynamic Link Library files", "DLL", ".dll", ".dll", ".dll"},
  }};
  return presets;
}
// clang-format on

void TogglePreset(PresetTexts& presets, int index) {
  std::string& text = presets.at(static_cast<size_t>(index));
  if (text.empty())
    text = ExclusionPresets()[static_cast<size_t>(index)].clickText;
  else
    text.clear();
}

std::string CollectPresets(const PresetTexts& presets) {
  std::string collected;
  for (const std::string& text : presets) {
    if (text.empty()) continue;
    if (!collected.empty()) collected += '\n';
    collected += text;
  }
  return collected;
}

int ReportKindOfSelection(int selection) {
  return selection >= 0 && selection < kReportKindCount ? selection : 0;
}

ExclusionModeView ViewOfMode(bool include) {
  return {.includeTicked = include,
          .rootShown = include,
          .presetsEnabled = !include};
}

ExclusionDialogValues LoadExclusionDialog(const std::string& backupFolder) {
  ExclusionDialogValues values;
  const CExclusionSettings exclusions(backupFolder);
  if (!platform::PathExists(exclusions.GetPath())) {
    values.maxBackups.clear();
    return values;
  }
  const CExclusionsSnapshot stored = exclusions.Load();
  values.result = stored.ViewResult();
  values.root = stored.OnRoot();
  // A kind the list does not hold would leave it without a selection.
  values.report = ReportKindOfSelection(stored.ReportType());
  values.maxBackups =
      std::to_string(CProjectSettings(backupFolder).Load().VersionLimit());
  values.include = stored.IncludeMode();
  for (int i = 1; i <= stored.TermCount(); ++i) {
    if (i > 1) values.filter += '|';
    values.filter += stored.Term(i);
  }
  const std::array<bool, kPresetCount> on = stored.Presets();
  for (size_t i = 0; i < on.size(); ++i) {
    if (on[i]) values.presets[i] = ExclusionPresets()[i].loadedText;
  }
  return values;
}

void CheckMaxBackups(std::string& typed, WindowRef control) {
  if (!typed.empty() && typed.front() == '0') typed.erase(0, 1);
  for (size_t i = 0; i < typed.size(); ++i) {
    if (IsDigit(typed[i])) continue;
    const char refused = typed[i];
    typed.erase(i, 1);
    FailOnCharacter(Error::NumberOnly, refused, control);
  }
}

void CheckFilter(const std::string& filter, WindowRef control) {
  const size_t refused = filter.find_first_of(kRefusedFilterChars);
  if (refused != std::string::npos)
    FailOnCharacter(Error::FilterCharactersOnly, filter[refused], control);
  if (!filter.empty() && filter.front() == '|')
    throw CExcp(Error::BarAtFilterStart, control);
  if (!filter.empty() && filter.back() == '|')
    throw CExcp(Error::BarAtFilterEnd, control);
  if (filter.find("||") != std::string::npos)
    throw CExcp(Error::DoubleBarInFilter, control);
}

ExclusionChoices ConfirmExclusionDialog(const ExclusionDialogValues& values,
                                        WindowRef filterControl) {
  if (values.include && values.filter.empty())
    throw CExcp(Error::IncludeFilterEmpty, filterControl);
  CheckFilter(values.filter, filterControl);

  ExclusionChoices choices;
  choices.include = values.include;
  choices.filter = values.filter;
  // The save leaves the presets out in include mode.
  choices.presets = values.presets;
  choices.maxBackups = values.maxBackups;
  choices.report = values.report;
  choices.root = values.root;
  choices.result = values.result;
  return choices;
}

bool SaveExclusionDialog(std::string& exclusionLines,
                         const std::string& backupFolder,
                         const ExclusionDialogValues& values,
                         WindowRef filterControl) {
  const ExclusionChoices choices =
      ConfirmExclusionDialog(values, filterControl);
  return SaveExclusions(exclusionLines, backupFolder, choices);
}

}  // namespace ostrel
