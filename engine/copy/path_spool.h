// CPathSpool: the lists of one walk kept on disk instead of in memory, so a
// backup's memory stays the same however many files the project holds. Each
// list is a scratch file in a folder of the backup's own (it vanishes with
// the process); only the counts stay in memory, and the places of included
// files whose copies did not happen, which the walk learns only at its end.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scratch_file.h"

namespace ostrel {

class CPathSpool {
 public:
  enum class List {
    IncludedFolders,
    IncludedFiles,
    ExcludedFolders,
    ExcludedFiles,
    FailedFolders,
    FailedFiles,
    SkippedFiles
  };

  // Its scratch files in `folder`; null when they cannot be made there.
  static std::shared_ptr<CPathSpool> Create(const std::string& folder);

  void Add(List list, std::string_view path);
  // The paths in the list, those taken out left out.
  std::size_t Count(List list) const;
  // The paths ever added to the list: the place the next one takes.
  std::size_t Added(List list) const { return m_added[Index(list)]; }
  // Leaves the included files at these places (in increasing order) out of
  // their list from now on.
  void TakeOutIncluded(std::vector<std::size_t> places);

  // Calls `visit` with each path of the list in order; `withTakenOut`
  // visits the included files taken out as well. False when the list could
  // not be written or read whole.
  bool ForEach(List list, const std::function<void(std::string_view)>& visit,
               bool withTakenOut = false);

 private:
  static constexpr std::size_t kLists = 7;
  static std::size_t Index(List list) { return static_cast<std::size_t>(list); }

  std::array<std::unique_ptr<platform::CScratchFile>, kLists> m_files;
  std::array<std::size_t, kLists> m_added{};
  std::vector<std::size_t> m_takenOut;
};

}  // namespace ostrel
