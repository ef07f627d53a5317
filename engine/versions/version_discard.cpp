// Discarding every version when the storage format changes: versions kept
// in the old format cannot be restored by the new one.
#include <string>
#include <thread>

#include "engine/versions/versions.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// Deletes the versions of slots 1 to `slots` in the old format, one step
// of the bar each.
void DeleteIndexedVersions(const CProfileFile& settings,
                           const std::string& backupFolder, int slots,
                           Progress& progress,
                           std::chrono::milliseconds pause) {
  const CProfileSnapshot index = settings.Snapshot();
  const std::string format = index.ReadString(kFormatSection, kAppNameKey);
  ProgressSetup setup;
  setup.event = "Deleting";
  setup.marquee = false;
  setup.range = slots;
  setup.stopAllowed = false;
  progress.ShowProgress(setup);
  for (int slot = 1; slot <= slots; ++slot) {
    // An empty or unusable slot name deletes nothing; failures are ignored.
    (void)RemoveVersion(backupFolder,
                        index.ReadIndexed(kBackupIndexSection, slot), format);
    progress.StepBar();
    // Lets each step show, so the person sees what is being deleted.
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  progress.CloseProgress();
}

void ResetIndex(CProfileFile& settings) {
  settings.DeleteSection(kBackupIndexSection);
  settings.WriteString(kBackupIndexSection, kIndexCountKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kLastBackupKey, "0");
  settings.WriteString(kNumberOfBackupsSection, kActualNumberKey, "0");
}

}  // namespace

bool DiscardAllVersions(CProfileFile& settings, const std::string& backupFolder,
                        const std::string& newFormat,
                        const std::string& newArchiverPath, Progress& progress,
                        std::chrono::milliseconds pause) {
  const int slots = settings.ReadInt(kBackupIndexSection, kIndexCountKey);
  const bool hadVersions = slots > 0;
  if (hadVersions) {
    DeleteIndexedVersions(settings, backupFolder, slots, progress, pause);
    ResetIndex(settings);
  }
  settings.WriteString(kFormatSection, kAppNameKey, newFormat);
  settings.WriteString(kFormatSection, kArchiverPathKey, newArchiverPath);
  // Reset again in every case: an index left with a count of 0 but stale
  // slots or counters would otherwise survive the change of format.
  ResetIndex(settings);
  return hadVersions;
}

}  // namespace ostrel
