// The Backup Exclusion dialog's rules, as plain functions over its values,
// so the window stays thin: the presets of its two pages ("Visual Studio"
// and "Linux") and their texts, what the mode shows and enables, the checks of
// the number and filter edits, what the dialog opens with and what its OK
// saves.
//
// - A failed check throws CExcp with the field's control; a character
//   check also carries the balloon's title "Unacceptable Character ' X '".
// - OK saves nothing unless every check passed; then it saves through
//   SaveExclusions (both settings files of the project's backup folder).
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/ui.h"
#include "projects/exclusion_settings.h"
#include "projects/settings_keys.h"

namespace ostrel {

// One check box of a presets page. The click text is what ticking the box
// sets; the loaded text is what a stored "1" sets when the dialog opens.
// Lines are separated by "\n"; each line is one term of the backup's filter.
struct ExclusionPreset {
  int controlId;
  const char* label;
  const char* key;  // its key in section "Exclusions"
  const char* clickText;
  const char* loadedText;
  const char* tip;
};

// The six presets in key order ("Debug", "IDB", "OLD", "Upgrade", "EXE",
// "DLL"), which is also the order their texts are collected in.
const std::array<ExclusionPreset, kPresetCount>& ExclusionPresets();

// The presets of the "Linux" page, in key order: build output and caches
// of C and C++, Rust, Python and web projects. A term is either a whole
// name or, starting with "." and holding no other ".", an extension, which
// is how the backup's filter tells them apart; both texts are the same.
const std::array<ExclusionPreset, kLinuxPresetCount>& LinuxExclusionPresets();

// The presets' texts as a page holds them: "" for a box that is off.
using PresetTexts = std::array<std::string, kPresetCount>;
using LinuxPresetTexts = std::array<std::string, kLinuxPresetCount>;

// A click on `preset`'s box, whose text is `text`: an empty text takes the
// click text, any other is emptied.
void TogglePreset(std::string& text, const ExclusionPreset& preset);
// The same for the "Visual Studio" page's preset `index`.
void TogglePreset(PresetTexts& presets, int index);

// The texts of the boxes that are on, in key order, joined by "\n".
std::string CollectPresets(std::span<const std::string> presets);

// The report kinds of the drop-down list; the index is the stored kind.
inline constexpr int kReportKindCount = 3;
inline constexpr std::array<const char*, kReportKindCount> kReportKinds = {
    " No Report", " Last backup", " Incremantel Report"};

// The report kind a list selection stands for: an index outside the list
// (no item selected) is " No Report".
int ReportKindOfSelection(int selection);

// What a mode shows and enables.
struct ExclusionModeView {
  bool includeTicked;   // radio "Include" (the reverse of "Exclude")
  bool rootShown;       // "On Root" is only offered in include mode
  bool presetsEnabled;  // the tab control and both pages' preset boxes
};
ExclusionModeView ViewOfMode(bool include);

// The values the dialog edits. The defaults are the dialog's before any
// file is read.
struct ExclusionDialogValues {
  bool include = false;
  std::string filter;  // terms with "|" between them
  std::string maxBackups = "0";
  // On for a new project; a project made before the choice existed reads
  // it as off until the person chooses.
  bool linkUnchanged = true;
  bool linkApplies = true;  // the format keeps versions as folders
  int report = 0;
  bool root = false;  // kept (and stored) in exclude mode too, while hidden
  bool result = true;
  PresetTexts presets;
  LinuxPresetTexts linuxPresets;
};

// What the dialog opens with for the project whose backup folder is
// `backupFolder` (ending with "/"). Without an "Exclusions.ini" there it
// opens with the defaults, except that the number edit is empty (which OK
// stores as no limit).
ExclusionDialogValues LoadExclusionDialog(const std::string& backupFolder);

// The number edit's check, run at every change of its text: one "0" at the
// start goes, then the first character that is not a digit (all of its
// UTF-8 bytes) goes and throws error 18 titled with that character. `typed`
// keeps what is left.
void CheckMaxBackups(std::string& typed, WindowRef control);

// The filter's check, in this order: a character a filter cannot hold
// (error 17 titled with it), a "|" at the start (14), at the end (15), and
// "||" anywhere (16).
void CheckFilter(const std::string& filter, WindowRef control);

// OK's checks: include mode needs a filter (error 26), then CheckFilter.
// What passes becomes the choices to save, with the presets of both pages
// whichever was shown (the save ignores them all in include mode).
ExclusionChoices ConfirmExclusionDialog(const ExclusionDialogValues& values,
                                        WindowRef filterControl);

// OK: the checks, then the save into `backupFolder` (ending with "/"); the
// filter lines written become `exclusionLines`. Throws before anything is
// written when a check fails; false when a key of either file did not land.
bool SaveExclusionDialog(std::string& exclusionLines,
                         const std::string& backupFolder,
                         const ExclusionDialogValues& values,
                         WindowRef filterControl);

}  // namespace ostrel
