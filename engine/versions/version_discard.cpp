// Discarding every version when the storage format changes: versions kept
// in the old format cannot be restored by the new one.
#include <string>
#include <thread>

#include "engine/versions/backup_folder_access.h"
#include "engine/versions/versions.h"

namespace ostrel {
namespace {

// Deletes the versions of slots 1 to `slots` in the old format, one step
// of the bar each.
void DeleteIndexedVersions(const CSettingsSnapshot& index,
                           const std::string& backupFolder, int slots,
                           Progress& progress,
                           std::chrono::milliseconds pause) {
  const std::string format = index.FormatName();
  ProgressSetup setup;
  setup.event = "Deleting";
  setup.marquee = false;
  setup.range = slots;
  setup.stopAllowed = false;
  progress.ShowProgress(setup);
  for (int slot = 1; slot <= slots; ++slot) {
    // An empty or unusable slot name deletes nothing; failures are ignored.
    (void)RemoveVersion(backupFolder, index.SlotName(slot), format);
    progress.StepBar();
    // Lets each step show, so the person sees what is being deleted.
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  progress.CloseProgress();
}

}  // namespace

DiscardResult DiscardAllVersions(const CProjectSettings& settings,
                                 const std::string& backupFolder,
                                 const std::string& newFormat,
                                 const std::string& newArchiverPath,
                                 Progress& progress,
                                 std::chrono::milliseconds pause,
                                 std::chrono::milliseconds lockWait) {
  // A backup beside it would record a version in the old format into the
  // index being emptied.
  const auto lock = EnterBackupFolder(backupFolder, lockWait);
  const CSettingsSnapshot index = settings.Load();
  const int slots = index.VersionCount();
  DiscardResult result;
  result.hadVersions = slots > 0;
  if (result.hadVersions)
    DeleteIndexedVersions(index, backupFolder, slots, progress, pause);
  result.written = settings.WriteFormatWithEmptyIndex(
      newFormat, newArchiverPath, result.hadVersions);
  return result;
}

}  // namespace ostrel
