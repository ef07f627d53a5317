// What the tests of the Backup Timer dialog and of its options model share:
// a person's clicks on the three boxes one after another, from a new
// project's options, with what each click leaves (both walk the same steps,
// so the two cannot come to disagree), and a backup folder whose settings
// file they write, read, or make unwritable.
#pragma once

#include <string>

#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

enum class TimerBox { NoInterruption, Infinity, Shutdown };

// The options as "N I S" (each 1 or 0: No Interruption, Infinity,
// Shutdown), then the boxes a person may change: "ni", "inf" (Shutdown's
// always may).
struct TimerClickStep {
  TimerBox box;
  const char* line;
};

inline constexpr TimerClickStep kTimerClickWalk[] = {
    // No Interruption follows Infinity, and is free only while it is on.
    {TimerBox::Infinity, "1 1 0 ni inf"},
    {TimerBox::NoInterruption, "0 1 0 ni inf"},
    {TimerBox::Infinity, "0 0 0 inf"},
    {TimerBox::Infinity, "1 1 0 ni inf"},
    // Shutdown: one run, never two at once, neither box free.
    {TimerBox::Shutdown, "1 0 1"},
    // Off again: the two stay as Shutdown left them, both free.
    {TimerBox::Shutdown, "1 0 0 ni inf"},
    {TimerBox::NoInterruption, "0 0 0 ni inf"},
    {TimerBox::Infinity, "1 1 0 ni inf"},
    {TimerBox::Infinity, "0 0 0 inf"},
    {TimerBox::Shutdown, "1 0 1"},
};

// The options a new project starts the walk with.
inline SettingsFields TimerFields(bool noInterruption, bool infinity,
                                  bool shutdown) {
  return {.noInterruption = noInterruption,
          .infinity = infinity,
          .shutdown = shutdown};
}

// The settings file's fields for the options a line names.
inline SettingsFields TimerFields(const std::string& line) {
  return TimerFields(line.at(0) == '1', line.at(2) == '1', line.at(4) == '1');
}

// A line as the steps write it.
inline std::string TimerLine(bool noInterruption, bool infinity, bool shutdown,
                             bool noInterruptionFree, bool infinityFree) {
  std::string line = std::string(noInterruption ? "1" : "0") + " " +
                     (infinity ? "1" : "0") + " " + (shutdown ? "1" : "0");
  if (noInterruptionFree) line += " ni";
  if (infinityFree) line += " inf";
  return line;
}

// A backup folder in a temporary tree, and its "backupSettings.ini".
class TimerSettingsFolder {
 public:
  // The folder's full path, without a final "/".
  std::string Path() const { return m_tree.Path(m_strName); }
  // Another folder of the same tree from now on.
  void Rename(const std::string& name) { m_strName = name; }

  void Write(const SettingsFields& fields) const {
    m_tree.Write(m_strName + "/backupSettings.ini", SettingsText(fields));
  }
  std::string Read() const {
    return m_tree.Read(m_strName + "/backupSettings.ini");
  }
  // The file is readable where it is, but every write is refused: it is a
  // link to a file elsewhere, and settings are never written through one.
  void WriteUnwritable(const SettingsFields& fields) const {
    WriteElsewhere(fields);
    m_tree.Make(m_strName + "/backupSettings.ini -> " +
                m_tree.Path(Elsewhere()));
  }
  // The file the link leads to: someone else's writes, and what it holds.
  void WriteElsewhere(const SettingsFields& fields) const {
    m_tree.Write(Elsewhere(), SettingsText(fields));
  }
  std::string ReadElsewhere() const { return m_tree.Read(Elsewhere()); }

 private:
  std::string Elsewhere() const { return "elsewhere/" + m_strName + ".ini"; }

  TempTree m_tree;
  std::string m_strName = "bak";
};

}  // namespace ostrel::testing
