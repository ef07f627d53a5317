// Which version side the walk gets, told by the version's format.
#include "engine/versions/restore_preview.h"

#include <string>
#include <utility>

#include "core/excp.h"
#include "engine/archive/archive_listing.h"
#include "engine/versions/archived_version.h"
#include "engine/versions/restore_comparison.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// Counts that are not the whole story: only the incomplete mark is set, the caller adds any reason
// flag.
RestoreChanges Incomplete() {
  RestoreChanges changes;
  changes.complete = false;
  return changes;
}

// The whole listing is taken before the walk: the archive lists its
// entries in its own order, not folder by folder.
RestoreChanges PreviewArchive(const VersionToRestore& version, bool cleanup,
                              const std::atomic<bool>* stop) {
  CArchivedVersion archived;
  // Each entry the lister reads is handed to the archived version at once; the walk starts only
  // after the whole listing is in.
  const ArchiveListing listing = ListSevenZipArchive(
      version.name, version.backupFolder, version.archiver,
      [&archived](ArchivedEntry&& entry) { archived.Add(std::move(entry)); },
      stop);
  // An archive that could not be read at all yields no counts.
  if (!listing.read) return Incomplete();
  RestoreChanges changes =
      CompareWithProject(archived, version.projectFolder, cleanup, stop);
  // Entries the lister rejected, or entries that contradict each other, mean the counts may miss
  // something.
  if (listing.rejected > 0 || archived.Contradictions() > 0)
    changes.complete = false;
  return changes;
}

}  // namespace

RestoreChanges PreviewRestore(const std::string& versionFolder,
                              const std::string& projectFolder, bool cleanup,
                              const std::atomic<bool>* stop) {
  CFolderVersion version(versionFolder);
  return CompareWithProject(version, projectFolder, cleanup, stop);
}

RestoreChanges PreviewVersionRestore(const VersionToRestore& version,
                                     bool cleanup,
                                     const std::atomic<bool>* stop) {
  std::string path;
  try {
    path = CheckVersion(version);
  } catch (const CExcp& error) {
    // Only a missing version becomes a result; any other check failure still propagates.
    if (error.m_nError != Error::SelectedBackupDoesNotExist) throw;
    RestoreChanges changes = Incomplete();
    changes.versionMissing = true;
    return changes;
  }
  // Cleanup is refused when the backup folder lies inside the project: the walk then counts as
  // without it, and the refusal is reported.
  const bool refused = cleanup && BackupFolderInProject(version.projectFolder,
                                                        version.backupFolder);
  const bool emptying = cleanup && !refused;
  RestoreChanges changes;
  if (version.format == kFormatFolders) {
    changes = PreviewRestore(path, version.projectFolder, emptying, stop);
  } else if (version.format == kFormat7Zip) {
    changes = PreviewArchive(version, emptying, stop);
  } else {
    // Formats other than folders and 7-Zip get no walk; the flag tells why the counts are missing.
    changes = Incomplete();
    changes.formatNotPreviewed = true;
  }
  changes.cleanupRefused = refused;
  return changes;
}

}  // namespace ostrel
