// Built by plain concatenation, never through the program's own writers, so
// a test compares what the program wrote with an independent text.
#include "tests/support/settings_texts.h"

#include <cstddef>

namespace ostrel::testing {
namespace {

// Every key=value line ends in "\n", matching the program's layout byte for byte.
std::string Line(const std::string& key, const std::string& value) {
  return key + "=" + value + "\n";
}

std::string Line(const std::string& key, int value) {
  return Line(key, std::to_string(value));
}

// Flags are written as 1 or 0.
std::string Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string SettingsText(const SettingsFields& f) {
  // With the defaults the text begins "[Restore
  // Index]\nCleanup=0\n[Format]\nAppName=Folders\nPath=non\nBaksName=Site\n".
  std::string text = "[Restore Index]\n" + Line("Cleanup", Flag(f.cleanup));
  text += "[Format]\n" + Line("AppName", f.format) + Line("Path", f.archiver);
  // An empty optional leaves out the BaksName line entirely instead of writing it with no value.
  if (f.backupName) text += Line("BaksName", *f.backupName);
  text += "[Time]\n" + Line("1", f.time[0]) + Line("2", f.time[1]) +
          Line("3", f.time[2]) + Line("USA", Flag(f.usa));
  text += "[Timer]\n" + Line("Interruption", Flag(f.noInterruption)) +
          Line("Infinity", Flag(f.infinity)) +
          Line("Shutdown", Flag(f.shutdown));
  text += "[Number Of Backups]\n" + Line("Number", f.limit) +
          Line("Last Bak", f.lastSlot) + Line("ActualNum", f.lastNumber);
  // Written after the counters and only when set, so a default text has no such line.
  if (f.linkUnchanged) text += Line("Link Unchanged", *f.linkUnchanged);
  // The tail is appended as given, with no section header added.
  return text + f.tail;
}

std::string ExclusionsText(const ExclusionsFields& f) {
  static const char* const kPresetKeys[] = {"Debug",   "IDB", "OLD",
                                            "Upgrade", "EXE", "DLL"};
  static const char* const kLinuxPresetKeys[] = {"Objects", "Build", "Rust",
                                                 "Python",  "Node",  "Caches"};
  std::string text = f.head + "[Exclusions]\n";
  if (f.presets) {
    // The array always holds six values, matching kPresetKeys, so each value is written under its
    // key in order.
    for (std::size_t i = 0; i < f.presets->size(); ++i)
      text += Line(kPresetKeys[i], (*f.presets)[i]);
  }
  text += Line("Exist", f.exist);
  text += "[Report]\n" + Line("Type", f.report);
  text += "[Filter]\n" + Line("Result", f.result) + Line("Root", f.root) +
          Line("Type", f.type);
  // NumberOf and the numbered terms appear only when there are terms. For example, {"*.o", "tmp"}
  // gives NumberOf=2, 1=*.o and 2=tmp.
  if (!f.terms.empty()) {
    text += Line("NumberOf", static_cast<int>(f.terms.size()));
    for (std::size_t i = 0; i < f.terms.size(); ++i)
      text += Line(std::to_string(i + 1), f.terms[i]);
  }
  // The section is written whole or not at all, always after Filter.
  if (f.linuxPresets) {
    text += "[Linux Presets]\n";
    for (std::size_t i = 0; i < f.linuxPresets->size(); ++i)
      text += Line(kLinuxPresetKeys[i], (*f.linuxPresets)[i]);
  }
  return text;
}

// Only the first four preset keys, all 0, with no other section.
std::string ExclusionsAtCreation() {
  return "[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\n";
}

}  // namespace ostrel::testing
