// A project's backups go one version at a time, with pauses that let the
// person follow them and press Stop between two versions. Names and the
// format come from the project's own settings file, read once before the
// first deletion.
#include "commands/removal_steps.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include "commands/version_deletion.h"
#include "core/path_text.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "projects/exclusion_settings.h"
#include "projects/project_settings.h"

namespace ostrel {
namespace {

constexpr char kNotEmptyQuestion[] =
    "Backup folder is not empty do you want to delete it!";
constexpr char kNotEmptyCaption[] = "Deleting - ";

// Whether deleting them worked does not matter: the folder's own deletion
// says whether anything was left.
void DeleteSettingsFiles(const std::string& folder) {
  (void)platform::DeleteFile(CProjectSettings(folder).GetPath());
  (void)platform::DeleteFile(CExclusionSettings(folder).GetPath());
}

void DeleteBackupFolder(DeletionRun& run, const std::string& folder,
                        const std::string& title) {
  // Without the "/", a backup folder that is a link goes as the link.
  const std::string tree(WithoutTrailingSlash(folder));
  if (platform::IsDirectoryEmpty(folder)) {
    if (DeleteTree(tree)) run.failures = 0;
    return;
  }
  if (!run.context.ui.AskBeforeDeleting(run.context.owner, kNotEmptyQuestion,
                                        kNotEmptyCaption + title,
                                        MessageIcon::Warning)) {
    ++run.failures;
    return;
  }
  if (DeleteTree(tree))
    run.failures = 0;
  else
    ++run.failures;
}

ProgressSetup ProjectProgress(const DeletionRun& run, const ProjectRow& row,
                              int versions) {
  ProgressSetup setup;
  setup.event = run.event;
  setup.detail = row.title + "'s Backups";
  setup.marquee = false;
  setup.range = versions;
  setup.stopAllowed = true;
  return setup;
}

}  // namespace

StepEnd DeleteProjectBackups(DeletionRun& run, const ProjectRow& row) {
  Progress& progress = run.context.progress;
  // A backup path that is not absolute would mean a different folder for
  // every working folder: nothing is deleted through it.
  const bool placed = !row.backupPath.empty() && row.backupPath.front() == '/';
  const std::string folder = WithTrailingSlash(row.backupPath);
  // Not placed: bound to no folder, so nothing is read.
  const CSettingsSnapshot settings =
      (placed ? CProjectSettings(folder) : CProjectSettings()).Load();
  // A negative count lists nothing, and a bar has no negative range.
  const int versions = std::max(0, settings.VersionCount());
  const std::string format = settings.FormatName();
  if (!placed) ++run.failures;

  progress.ShowProgress(ProjectProgress(run, row, versions));
  std::this_thread::sleep_for(run.pauses.afterShow);
  // 64 bits, so a count of INT_MAX still ends the loop.
  for (std::int64_t n = 1; n <= versions; ++n) {
    std::this_thread::sleep_for(run.pauses.beforeEach);
    if (progress.StopRequested()) return StepEnd::Stopped;
    const std::string name = settings.SlotName(static_cast<int>(n));
    if (!DeleteListedVersion(folder, name, format)) ++run.failures;
    if (n == versions) {
      DeleteSettingsFiles(folder);
      DeleteBackupFolder(run, folder, row.title);
    }
    progress.StepBar();
  }
  progress.CloseProgress();
  return StepEnd::Finished;
}

void SayGoodbye(const CommandContext& context) {
  context.ui.Inform(context.owner, "Good By .. See you...", "Clean Settings...",
                    MessageIcon::Warning);
}

}  // namespace ostrel
