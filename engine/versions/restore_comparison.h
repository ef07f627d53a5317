// The walk behind the restore preview (engine/versions/restore_preview.h):
// a version's tree, from wherever it is read, beside the project folder on
// disk. Each folder of the version is listed once and looked at together
// with its counterpart in the project folder, which is itself listed only
// with Cleanup; nothing of the project folder is looked at twice.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/versions/restore_preview.h"
#include "platform/entry_stamp.h"

namespace ostrel {

struct VersionEntry {
  std::string name;
  platform::EntryKind kind = platform::EntryKind::File;
  std::uint64_t size = 0;
  // None when the version keeps no time for it: a restore then gives it
  // one of its own, so it is never taken as unchanged.
  std::optional<std::int64_t> modifiedNanos;
  // The version's times are this exact; a project file's time is cut to
  // the same step before the two are compared (7z keeps 100 ns units).
  std::int64_t timeStepNanos = 1;
  bool known = true;  // false: it could not be looked at
};

// The version's side of the walk.
class CVersionSide {
 public:
  virtual ~CVersionSide() = default;
  // The entries of the version's folder `folder`: "" for the version
  // itself, else its path inside the version with a final "/". False when
  // it cannot be listed.
  virtual bool List(const std::string& folder,
                    std::vector<VersionEntry>& entries) = 0;
};

// The counts of RestoreChanges for `version` restored into `projectFolder`
// (with or without a final "/"; it need not exist); with `cleanup`, what
// emptying it first deletes is counted as removed.
RestoreChanges CompareWithProject(CVersionSide& version,
                                  const std::string& projectFolder,
                                  bool cleanup, const std::atomic<bool>* stop);

// The version's folder on disk as a side of the walk.
class CFolderVersion : public CVersionSide {
 public:
  explicit CFolderVersion(const std::string& folder);
  bool List(const std::string& folder,
            std::vector<VersionEntry>& entries) override;

 private:
  std::string m_strRoot;  // with a final "/"
};

}  // namespace ostrel
