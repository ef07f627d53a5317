// The Backup Timer dialog's rules, without a window: the active project's
// three timer options (section Timer of its "backupSettings.ini"), which of
// their boxes a person may change, and what the hours and minutes fields
// hold as they are typed.
//
// - The options are read once, when the model is made. Each change is
//   written at once, all three keys in one write; only a write that landed
//   changes the model. One that did not shows error 50 through the
//   context's Ui and leaves the model as the file then reads, so a box
//   never shows what the file does not hold.
// - Shutdown On Complete means one backup and never two at once: while it
//   is on, Infinity is off, No Interruption on, and neither box can be
//   changed. Opening with it on stores those two at once when the file
//   holds anything else.
// - No Interruption follows Infinity when Infinity is toggled, and its box
//   can then be changed only while Infinity is on; turning Shutdown off
//   frees both boxes again.
// - An hours field holds at most 595 and a minutes field at most 59; a
//   larger number is cut back to the limit as it is typed, characters other
//   than digits are dropped, and an emptied field reads as 0.
#pragma once

#include <string>

#include "commands/command_context.h"
#include "projects/project_settings.h"

namespace ostrel {

inline constexpr int kTimerHoursLimit = 595;
inline constexpr int kTimerMinutesLimit = 59;
// The fields' widths in characters, enough for their limits.
inline constexpr int kTimerHoursDigits = 3;
inline constexpr int kTimerMinutesDigits = 2;

// The number a field with `text` stands for: its digits read in decimal,
// cut back to `limit`; 0 when it has none (an emptied field).
int TimerFieldValue(const std::string& text, int limit);

// What a field that was typed into as `text` shows then: `text` itself when
// it is only digits making at most `limit` (or empty), otherwise its digits
// cut back to `limit` ("75" at 59 gives "59", "1x2" gives "12", "x" gives
// "").
std::string CorrectedTimerField(const std::string& text, int limit);

class CBackupTimerOptions {
 public:
  // Reads the options of the project whose settings are `settings`.
  // Errors show through `context` (its owner is the dialog).
  CBackupTimerOptions(const CommandContext& context, CProjectSettings settings);

  // As the dialog opens: with Shutdown on, Infinity 0 and Interruption 1
  // are stored unless the file holds them already.
  void Open();

  const TimerOptions& Options() const { return m_options; }
  // Whether a person may change the box now.
  bool NoInterruptionEnabled() const;
  bool InfinityEnabled() const { return !m_options.shutdown; }

  // The boxes' clicks.
  void ToggleNoInterruption();
  void ToggleInfinity();
  void ToggleShutdown();

 private:
  // Writes `wanted`; true when it landed and is now the model's. Otherwise
  // the model takes what the file holds and error 50 shows.
  bool Store(const TimerOptions& wanted);

  CommandContext m_context;
  const CProjectSettings m_settings;
  TimerOptions m_options;
  // No Interruption's own box, apart from Shutdown: locked by an Infinity
  // turned off, freed by an Infinity turned on or a Shutdown turned off.
  bool m_bNoInterruptionFree = true;
};

}  // namespace ostrel
