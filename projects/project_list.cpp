// Every change is made under the lock and told to the observer after the
// lock is released, so an observer may read the list back at once. The
// selection vector and the mark move with the rows they belong to.
#include "projects/project_list.h"

#include <algorithm>

#include "core/excp.h"
#include "core/text.h"
#include "projects/project_number.h"

namespace ostrel {
namespace {

// After every row whose number text is not greater, as a sorted list view
// places a new item. The selection and the mark move with their rows.
int InsertSorted(std::vector<ProjectRow>& rows, std::vector<bool>& selected,
                 int& mark, const ProjectRow& row) {
  const auto place = std::upper_bound(
      rows.begin(), rows.end(), row.number,
      [](const std::string& number, const ProjectRow& existing) {
        return number < existing.number;
      });
  const auto index = place - rows.begin();
  rows.insert(place, row);
  selected.insert(selected.begin() + index, false);
  if (mark >= index) ++mark;
  return int(index);
}

}  // namespace

void CProjectList::SetObserver(ProjectListObserver* observer) {
  std::lock_guard lock(m_mutex);
  m_pObserver = observer;
}

int CProjectList::Count() const {
  std::lock_guard lock(m_mutex);
  return int(m_rows.size());
}

ProjectRow CProjectList::Row(int index) const {
  std::lock_guard lock(m_mutex);
  if (index < 0 || index >= int(m_rows.size())) return {};
  return m_rows[std::size_t(index)];
}

std::vector<ProjectRow> CProjectList::Rows() const {
  std::lock_guard lock(m_mutex);
  return m_rows;
}

int CProjectList::InsertRow(const ProjectRow& row) {
  int index;
  {
    std::lock_guard lock(m_mutex);
    index = InsertSorted(m_rows, m_selected, m_nSelectionMark, row);
  }
  Notify({ProjectListChange::Inserted, index});
  return index;
}

int CProjectList::InsertProjectRow(const std::string& title,
                                   const std::string& folder,
                                   const std::string& projectPath,
                                   const std::string& backupPath) {
  int index;
  {
    // Numbering and counting on happen under one lock, so two inserts never
    // share a number.
    std::lock_guard lock(m_mutex);
    ProjectRow row{FormatProjectNumber(m_nNextNumber, m_nProjectCount), title,
                   folder, projectPath, backupPath};
    index = InsertSorted(m_rows, m_selected, m_nSelectionMark, row);
    ++m_nNextNumber;
  }
  Notify({ProjectListChange::Inserted, index});
  return index;
}

void CProjectList::RemoveRow(int index) {
  {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= int(m_rows.size())) return;
    m_rows.erase(m_rows.begin() + index);
    m_selected.erase(m_selected.begin() + index);
    if (m_nSelectionMark == index)
      m_nSelectionMark = -1;
    else if (m_nSelectionMark > index)
      --m_nSelectionMark;
  }
  Notify({ProjectListChange::Removed, index});
}

void CProjectList::RemoveAll() {
  {
    std::lock_guard lock(m_mutex);
    m_rows.clear();
    m_selected.clear();
    m_nSelectionMark = -1;
  }
  Notify({ProjectListChange::Reset, -1});
}

void CProjectList::UpdateRow(int index, const ProjectRow& row) {
  {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= int(m_rows.size())) return;
    m_rows[std::size_t(index)] = row;
  }
  Notify({ProjectListChange::Updated, index});
}

void CProjectList::SetSelected(int index, bool selected) {
  {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= int(m_selected.size())) return;
    if (m_selected[std::size_t(index)] == selected) return;
    m_selected[std::size_t(index)] = selected;
  }
  Notify({ProjectListChange::Selection, index});
}

bool CProjectList::IsSelected(int index) const {
  std::lock_guard lock(m_mutex);
  return index >= 0 && index < int(m_selected.size()) &&
         m_selected[std::size_t(index)];
}

std::vector<int> CProjectList::SelectedRows() const {
  std::lock_guard lock(m_mutex);
  std::vector<int> rows;
  for (std::size_t i = 0; i < m_selected.size(); ++i) {
    if (m_selected[i]) rows.push_back(int(i));
  }
  return rows;
}

void CProjectList::SelectOnly(int index) {
  {
    std::lock_guard lock(m_mutex);
    // A click can only hit a row that is there; anything else changes nothing.
    if (index < 0 || index >= int(m_rows.size())) return;
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_selected[std::size_t(index)] = true;
    m_nSelectionMark = index;
  }
  Notify({ProjectListChange::Selection, index});
}

void CProjectList::SetSelectionMark(int index) {
  int mark;
  {
    std::lock_guard lock(m_mutex);
    // The mark never points past the rows: any other value clears it.
    mark = index >= 0 && index < int(m_rows.size()) ? index : -1;
    if (mark == m_nSelectionMark) return;
    m_nSelectionMark = mark;
  }
  Notify({ProjectListChange::Selection, mark});
}

int CProjectList::SelectionMark() const {
  std::lock_guard lock(m_mutex);
  return m_nSelectionMark;
}

int CProjectList::SingleSelection() const {
  std::lock_guard lock(m_mutex);
  int found = -1;
  for (std::size_t i = 0; i < m_selected.size(); ++i) {
    if (!m_selected[i]) continue;
    if (found >= 0) throw CExcp(Error::MultiSelectionNotAllowed);
    found = int(i);
  }
  if (found < 0) throw CExcp(Error::NoProjectSelected);
  return found;
}

bool CProjectList::IsBackupPathInUse(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_rows.begin(), m_rows.end(), [&](const ProjectRow& row) {
    return EqualsNoCase(row.backupPath, path);
  });
}

int CProjectList::NextNumber() const {
  std::lock_guard lock(m_mutex);
  return m_nNextNumber;
}

void CProjectList::SetNextNumber(int number) {
  std::lock_guard lock(m_mutex);
  m_nNextNumber = number;
}

int CProjectList::ProjectCount() const {
  std::lock_guard lock(m_mutex);
  return m_nProjectCount;
}

void CProjectList::SetProjectCount(int count) {
  std::lock_guard lock(m_mutex);
  m_nProjectCount = count;
}

void CProjectList::Notify(ProjectListChange change) const {
  ProjectListObserver* observer;
  {
    std::lock_guard lock(m_mutex);
    observer = m_pObserver;
  }
  if (observer != nullptr) observer->OnProjectListChanged(change);
}

}  // namespace ostrel
