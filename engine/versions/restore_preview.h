// What restoring a version would change in the project folder, told
// before it runs, from names, sizes and modification times alone (no file
// is read), so a person sees what Cleanup would take away before choosing
// it.
//
// Entries are files, links and the other non-folders; folders count only
// through what they hold.
// - added: entries of the version that the project folder lacks;
// - replaced: entries of the version whose counterpart in the project
//   folder differs in kind, size or modification time;
// - unchanged: the version's other entries;
// - removed: with Cleanup only, the project folder's entries that the
//   version lacks, which emptying the folder first deletes. Without Cleanup
//   nothing is removed.
// A folder that cannot be listed leaves the counts incomplete, as does a
// stop asked for meanwhile: the preview then says it is not the whole
// story rather than guess.
#pragma once

#include <atomic>
#include <string>

#include "engine/versions/version_restore.h"

namespace ostrel {

struct RestoreChanges {
  long added = 0;
  long replaced = 0;
  long unchanged = 0;
  long removed = 0;
  bool complete = true;  // every folder was listed, nothing stopped it
  // The version's folder or archive is not there (the restore's error 38);
  // nothing else is known.
  bool versionMissing = false;
  // Cleanup was asked for, but the backup folder lies in the project
  // folder (BackupFolderInProject): the restore would refuse with error 12
  // before changing anything. The counts are those without Cleanup.
  bool cleanupRefused = false;
  // The version's format is one whose content is not read before a
  // restore (RAR's, or one the restore does not know): nothing is counted.
  bool formatNotPreviewed = false;
};

// `versionFolder` and `projectFolder` with or without a final "/". A
// missing project folder has nothing to replace or remove. `stop`, when
// given, is looked at between folders; a worker sets it when the person
// chose another version.
RestoreChanges PreviewRestore(const std::string& versionFolder,
                              const std::string& projectFolder, bool cleanup,
                              const std::atomic<bool>* stop = nullptr);

// The preview of RestoreVersion for `version`, its format told apart as the
// restore does:
// - "Folders": the version's folder, as PreviewRestore.
// - "7-Zip": the archive's listing (engine/archive/archive_listing.h),
//   read without unpacking; project files' times are compared at the
//   archive's precision, so a file it stored that nobody touched is
//   unchanged. `stop` also ends the archiver at once. A listing that could
//   not be had whole (the archiver missing, refused as changeable by
//   others, failing, or printing what cannot be read) counts nothing and
//   is incomplete; entries whose paths would lead outside the project
//   folder, or that contradict each other, are left out and make it
//   incomplete.
// - "WinRAR" and any other format: formatNotPreviewed, incomplete.
// Never throws for a missing version: versionMissing, incomplete.
RestoreChanges PreviewVersionRestore(const VersionToRestore& version,
                                     bool cleanup,
                                     const std::atomic<bool>* stop = nullptr);

}  // namespace ostrel
