// The hidden names a backup uses in the backup folder, and what counts as
// a version's entry there. Shared by the commit and by the recovery of an
// interrupted one, which must agree on every name.
#pragma once

#include <string>

namespace ostrel {

// A dot keeps them out of a plain listing; the words say whose they are.
inline constexpr char kStagingPrefix[] = ".ostrel-new.";
inline constexpr char kTrashPrefix[] = ".ostrel-old.";
// Names the version being committed (first line) and the one it replaces
// (second line, empty when none) while a commit runs.
inline constexpr char kJournalName[] = ".ostrel-commit";

std::string JournalPath(const std::string& backupFolder);

// Where the replaced version waits until the new one is recorded.
std::string TrashPath(const std::string& backupFolder,
                      const std::string& versionName,
                      const std::string& format);

// Whether the entry at `path` is what a version of `format` is: a real
// folder for "Folders", a plain file for the archive formats. Links never.
bool IsVersionEntry(const std::string& path, const std::string& format);

}  // namespace ostrel
