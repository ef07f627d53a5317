// The checks throw at the first fault, in the dialog's order, so the person
// always sees the first problem of the field and nothing is saved.
#include "commands/exclusion_dialog_rules.h"

#include <algorithm>
#include <string_view>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "platform/file_system.h"
#include "projects/project_fields.h"
#include "projects/project_settings.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// Characters a filter term cannot hold: they could never be part of a name.
constexpr std::string_view kRefusedFilterChars = "\"*/<>?\\";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes of the UTF-8 character that starts at `at`: a letter typed
// from another script goes whole, never leaving half of it in the edit.
size_t CharacterLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  return std::min(length, text.size() - at);
}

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

const std::array<ExclusionPreset, kLinuxPresetCount>& LinuxExclusionPresets() {
  // Every term is checked against the filter's rule: ".venv" or
  // ".pytest_cache" hold one "." at their start, so they match those folders
  // by "extension"; "cmake-build-debug" and "CMakeCache.txt" match whole
  // names. A shared library's versioned names (libx.so.1) end in digits no
  // term can name; the unversioned link is caught.
  static const std::array<ExclusionPreset, kLinuxPresetCount> presets = {{
      {1140, " Object files and libraries", "Objects",
       ".o\n.a\n.so\n.lo\n.la\n.gch",
       ".o\n.a\n.so\n.lo\n.la\n.gch",
       ".o, .a, .so, .lo, .la and .gch"},
      {1141, " CMake and Make build folders", "Build",
       "build\ncmake-build-debug\ncmake-build-release\nCMakeFiles\nCMakeCache.txt",
       "build\ncmake-build-debug\ncmake-build-release\nCMakeFiles\nCMakeCache.txt",
       "build, cmake-build-debug, cmake-build-release, CMakeFiles and "
       "CMakeCache.txt (any file or folder of these names)"},
      {1142, " Rust build output", "Rust", "target", "target",
       "target (any file or folder of this name)"},
      {1143, " Python caches and environments", "Python",
       "__pycache__\n.pyc\n.pytest_cache\n.mypy_cache\n.ruff_cache\n.venv\n.tox",
       "__pycache__\n.pyc\n.pytest_cache\n.mypy_cache\n.ruff_cache\n.venv\n.tox",
       "__pycache__, .pyc, .pytest_cache, .mypy_cache, .ruff_cache, .venv and "
       ".tox"},
      {1144, " Node.js packages and build caches", "Node",
       "node_modules\n.next\n.nuxt\n.parcel-cache",
       "node_modules\n.next\n.nuxt\n.parcel-cache",
       "node_modules, .next, .nuxt and .parcel-cache"},
      {1145, " Editor and tool caches", "Caches",
       ".cache\n.clangd\n.ccache\n.swp",
       ".cache\n.clangd\n.ccache\n.swp",
       ".cache, .clangd, .ccache and .swp"},
  }};
  return presets;
}
// clang-format on

void TogglePreset(std::string& text, const ExclusionPreset& preset) {
  if (text.empty())
    text = preset.clickText;
  else
    text.clear();
}

void TogglePreset(PresetTexts& presets, int index) {
  const auto at = static_cast<size_t>(index);
  TogglePreset(presets.at(at), ExclusionPresets().at(at));
}

std::string CollectPresets(std::span<const std::string> presets) {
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
  const CSettingsSnapshot settings = CProjectSettings(backupFolder).Load();
  values.maxBackups = std::to_string(settings.VersionLimit());
  values.linkUnchanged = settings.LinkUnchanged();
  values.linkApplies = settings.FormatName() == kFormatFolders;
  values.include = stored.IncludeMode();
  for (int i = 1; i <= stored.TermCount(); ++i) {
    if (i > 1) values.filter += '|';
    values.filter += stored.Term(i);
  }
  const std::array<bool, kPresetCount> on = stored.Presets();
  for (size_t i = 0; i < on.size(); ++i) {
    if (on[i]) values.presets[i] = ExclusionPresets()[i].loadedText;
  }
  const std::array<bool, kLinuxPresetCount> linuxOn = stored.LinuxPresets();
  for (size_t i = 0; i < linuxOn.size(); ++i) {
    if (linuxOn[i])
      values.linuxPresets[i] = LinuxExclusionPresets()[i].loadedText;
  }
  return values;
}

void CheckMaxBackups(std::string& typed, WindowRef control) {
  if (!typed.empty() && typed.front() == '0') typed.erase(0, 1);
  for (size_t i = 0; i < typed.size(); ++i) {
    if (IsDigit(typed[i])) continue;
    const std::string refused = typed.substr(i, CharacterLength(typed, i));
    typed.erase(i, refused.size());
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
  choices.linuxPresets = values.linuxPresets;
  choices.maxBackups = values.maxBackups;
  choices.linkUnchanged = values.linkUnchanged;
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
