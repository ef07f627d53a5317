/*
 * Writes each list's paths to its own scratch file; included paths are taken out only by recording
 * their places, which reading then skips without rewriting the file.
 */
#include "engine/copy/path_spool.h"

#include <algorithm>
#include <utility>

namespace ostrel {

std::shared_ptr<CPathSpool> CPathSpool::Create(const std::string& folder) {
  auto spool = std::make_shared<CPathSpool>();
  for (auto& file : spool->m_files) {
    file = platform::CScratchFile::Create(folder);
    // One scratch file that cannot be made refuses the whole spool.
    if (!file) return nullptr;
  }
  return spool;
}

void CPathSpool::Add(List list, std::string_view path) {
  m_files[Index(list)]->Append(path);
  ++m_added[Index(list)];
}

std::size_t CPathSpool::Count(List list) const {
  const std::size_t added = m_added[Index(list)];
  // For example, 10 added with places {2,5} taken out counts 8.
  return list == List::IncludedFiles ? added - m_takenOut.size() : added;
}

void CPathSpool::TakeOutIncluded(std::vector<std::size_t> places) {
  std::vector<std::size_t> merged;
  merged.reserve(m_takenOut.size() + places.size());
  std::merge(m_takenOut.begin(), m_takenOut.end(), places.begin(), places.end(),
             std::back_inserter(merged));
  // Both inputs must be sorted for std::merge; unique drops repeated places, so a place taken out
  // twice is subtracted once.
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  m_takenOut = std::move(merged);
}

bool CPathSpool::ForEach(List list,
                         const std::function<void(std::string_view)>& visit,
                         bool withTakenOut) {
  if (list != List::IncludedFiles || withTakenOut || m_takenOut.empty())
    return m_files[Index(list)]->ForEach(visit);
  std::size_t place = 0;
  auto next = m_takenOut.begin();
  return m_files[Index(list)]->ForEach([&](std::string_view path) {
    // Places {1,3} taken out pass paths 0, 2 and 4 to visit.
    if (next != m_takenOut.end() && *next == place)
      ++next;
    else
      visit(path);
    ++place;
  });
}

}  // namespace ostrel
