// An archived version's tree as its archiver's listing gives it, held in
// memory as the restore preview's version side: per folder, the names in
// it with their kind, size and time, nothing more.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/archive/archive_listing.h"
#include "engine/versions/restore_comparison.h"

namespace ostrel {

class CArchivedVersion : public CVersionSide {
 public:
  CArchivedVersion();

  // Takes one entry of the listing (a contained path, see
  // IsContainedPath). The folders above it need not be listed: they are
  // there as folders. An entry that contradicts one already taken (a path
  // below a file, a file where a folder is, a folder where a file is) is
  // left out and counted: the archive then tells no single
  // tree. A second file of the same path replaces the first, as
  // unpacking it would.
  void Add(ArchivedEntry&& entry);
  long Contradictions() const { return m_nContradictions; }

  bool List(const std::string& folder,
            std::vector<VersionEntry>& entries) override;

 private:
  using Folder = std::unordered_map<std::string, VersionEntry>;
  // The folder `path` ("" or ending with "/"), made as a folder in its
  // parent when new; null when something other than a folder is there.
  Folder* FolderAt(const std::string& path);

  // Every folder by its path inside the version ("" or ending with "/").
  std::unordered_map<std::string, Folder> m_folders;
  long m_nContradictions = 0;
};

}  // namespace ostrel
