// The lists are rebuilt whole by each rule, as the dialog empties and
// refills its controls, so no earlier state can leak into what is offered.
#include "commands/format_dialog_rules.h"

#include <string_view>

#include "core/excp.h"
#include "engine/versions/versions.h"
#include "platform/clock.h"
#include "projects/project_fields.h"

namespace ostrel {
namespace {

constexpr std::array<const char*, 3> kElements = {
    kTimeElementDate, kTimeElementDayName, kTimeElementTime};

// The two lists other than `list`.
std::array<int, 2> OtherLists(int list) {
  return {(list + 1) % CTimeElements::kListCount,
          (list + 2) % CTimeElements::kListCount};
}

}  // namespace

std::string TimeElementList::Text() const {
  if (selected < 0 || selected >= static_cast<int>(items.size()))
    return kTimeElementNone;
  return items[selected];
}

TimeElementList OpeningTimeList(const std::string& own,
                                const std::string& other1,
                                const std::string& other2) {
  TimeElementList list;
  std::size_t at = 0;
  for (const char* element : kElements) {
    if (element == other1 || element == other2) continue;
    list.items.insert(list.items.begin() + at, element);
    // Only the list's own value moves the insert point: it stays first and
    // the free elements pile up after "Non" in reverse order.
    if (element == own) {
      list.selected = static_cast<int>(at);
      ++at;
    }
  }
  list.items.insert(list.items.begin() + at, kTimeElementNone);
  if (own == kTimeElementNone) list.selected = static_cast<int>(at);
  return list;
}

TimeElementList DroppedDownTimeList(const std::string& current,
                                    const std::string& other1,
                                    const std::string& other2) {
  TimeElementList list;
  if (other1 == kTimeElementNone && other2 == kTimeElementNone) {
    for (const char* element : kElements) {
      if (element == current)
        list.selected = static_cast<int>(list.items.size());
      list.items.emplace_back(element);
    }
    return list;
  }
  if (current != kTimeElementNone) {
    list.items.push_back(current);
    list.selected = 0;
  }
  for (const char* element : kElements) {
    if (element != other1 && element != other2 && element != current)
      list.items.emplace_back(element);
  }
  if (current == kTimeElementNone)
    list.selected = static_cast<int>(list.items.size());
  list.items.emplace_back(kTimeElementNone);
  return list;
}

CTimeElements::CTimeElements(const TimeParts& stored) : m_bUSA(stored.usa) {
  for (int list = 0; list < kListCount; ++list) {
    const auto others = OtherLists(list);
    m_lists[list] = OpeningTimeList(stored.parts[list], stored.parts[others[0]],
                                    stored.parts[others[1]]);
  }
}

void CTimeElements::DropDown(int list) {
  const auto others = OtherLists(list);
  m_lists.at(list) =
      DroppedDownTimeList(m_lists.at(list).Text(), m_lists[others[0]].Text(),
                          m_lists[others[1]].Text());
}

void CTimeElements::Choose(int list, int item) {
  TimeElementList& chosen = m_lists.at(list);
  if (item >= 0 && item < static_cast<int>(chosen.items.size()))
    chosen.selected = item;
}

void CTimeElements::Rest() {
  m_bUSA = false;
  for (int list = 0; list < kListCount; ++list)
    m_lists[list] = {{kElements[list], kTimeElementNone}, 0};
}

TimeParts CTimeElements::Parts() const {
  TimeParts parts;
  for (int list = 0; list < kListCount; ++list)
    parts.parts[list] = m_lists[list].Text();
  parts.usa = m_bUSA;
  return parts;
}

std::string CTimeElements::TimeFormat() const {
  return OperationTimeFormat(Parts());
}

std::string CTimeElements::Preview(std::time_t when) const {
  return platform::FormatLocalTime(TimeFormat(), when);
}

std::string OfferedBackupName(const std::string& stored,
                              const std::string& title) {
  return stored.empty() ? title : stored;
}

void CheckBackupName(std::string& name, WindowRef nameEdit) {
  // The same blanks a title loses: spaces only.
  name = TrimProjectTitle(name);
  // The characters a title may not hold: the name becomes a file's or a
  // folder's.
  CheckNameCharacters(name, nameEdit);
}

bool ConfirmBackupFormat(const CProjectSettings& settings, std::string& name,
                         const CTimeElements& time, WindowRef nameEdit) {
  CheckBackupName(name, nameEdit);
  return settings.WriteNameAndTime(name, time.Parts());
}

}  // namespace ostrel
