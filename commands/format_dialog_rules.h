// The Backup Format dialog's rules, without a window: the three time-element
// lists (what each offers and selects when the dialog opens and each time
// one drops down), Rest, USA, the time format and its preview, and the
// name check and write of OK. The dialog only mirrors these into its
// controls.
//
// - Each element ("Date", "Day Name", "Time") is offered in at most one
//   list, and "Non" is never offered when the other two lists hold "Non",
//   so at least one list names an element once a person has chosen.
// - The time format is the operation time's own (OperationTimeFormat), so
//   the preview shows what a backup will record.
// - OK stores nothing unless the name passes; its write's result is
//   returned, never assumed.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "core/ui.h"
#include "projects/project_settings.h"

namespace ostrel {

inline constexpr char kTimeElementDate[] = "Date";
inline constexpr char kTimeElementDayName[] = "Day Name";
inline constexpr char kTimeElementTime[] = "Time";
inline constexpr char kTimeElementNone[] = "Non";

// One drop-down list: its items in order and the selected one.
struct TimeElementList {
  std::vector<std::string> items;
  int selected = -1;  // -1: none

  // The selected item's text; "Non" when none is selected. Only a list
  // whose value was "Non" (or, opened from a hand-edited file, a value that
  // is unknown or held by another list) is ever left without a selection,
  // so closing a list without choosing changes nothing that OK stores.
  std::string Text() const;
};

// The list whose own value is `own`, when the dialog opens with `other1`
// and `other2` in the other two: `own` first and selected, then "Non", then
// the elements nobody holds in reverse order.
TimeElementList OpeningTimeList(const std::string& own,
                                const std::string& other1,
                                const std::string& other2);

// The list as it drops down with `current` shown and `other1`, `other2` in
// the other two. With both others "Non": the three elements in order and no
// "Non". Otherwise `current` (unless "Non"), the elements nobody holds in
// order, then "Non".
TimeElementList DroppedDownTimeList(const std::string& current,
                                    const std::string& other1,
                                    const std::string& other2);

// The three lists and the USA box, as the dialog's controls hold them
// between opening and OK.
class CTimeElements {
 public:
  static constexpr int kListCount = 3;

  // Filled by the opening rule from the stored parts.
  explicit CTimeElements(const TimeParts& stored);

  const TimeElementList& List(int list) const { return m_lists.at(list); }
  bool Usa() const { return m_bUSA; }

  // The person opens list `list` (0 to 2): it is refilled by the drop-down
  // rule against the others' current texts.
  void DropDown(int list);
  // The person picks item `item` of list `list`; an index outside the list
  // changes nothing (closing without choosing).
  void Choose(int list, int item);
  void ToggleUsa() { m_bUSA = !m_bUSA; }
  // Back to "Date", "Day Name", "Time" (each with "Non" after it), day
  // first. Nothing is stored.
  void Rest();

  // The current texts, as OK stores them.
  TimeParts Parts() const;
  // The strftime format the texts make; empty when all are "Non".
  std::string TimeFormat() const;
  // Test: the local time of `when` in that format.
  std::string Preview(std::time_t when) const;

 private:
  std::array<TimeElementList, kListCount> m_lists;
  bool m_bUSA = false;
};

// The name the dialog opens with: the stored one, or the project's title
// when none is stored.
std::string OfferedBackupName(const std::string& stored,
                              const std::string& title);

// OK's name check: `name` loses the spaces at its ends (kept trimmed also
// when the check fails, so the edit can show it), then throws CExcp 1 at
// `nameEdit` with the caption "Unacceptable Character ' X '" for the first
// of " * / : < > ? | or a control character, else for a ";".
void CheckBackupName(std::string& name, WindowRef nameEdit);

// OK: checks `name` as above, then writes "BaksName" and the time parts in
// one write. False when that write did not land.
[[nodiscard]] bool ConfirmBackupFormat(const CProjectSettings& settings,
                                       std::string& name,
                                       const CTimeElements& time,
                                       WindowRef nameEdit);

}  // namespace ostrel
