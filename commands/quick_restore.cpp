// The quick restore leaves every check to RestoreVersion, which looks for
// the version (and the archiver) before it empties anything: so a version
// that went meanwhile costs the project nothing, even with Cleanup.
#include "commands/quick_restore.h"

#include <string>

#include "commands/restore_questions.h"
#include "commands/settings_commands.h"
#include "commands/tray_command.h"
#include "core/excp.h"
#include "core/path_text.h"
#include "core/show_error.h"
#include "engine/versions/version_restore.h"

namespace ostrel {
namespace {

constexpr char kNoVersionText[] = "Please select a backup to restore.";
constexpr char kNoVersionCaption[] = "Restore...";
constexpr char kNoProjectCaption[] = "Restore Project...";

// Clears the open-dialog flag however the dialog ends.
class RestoreOpenFlag {
 public:
  explicit RestoreOpenFlag(std::atomic<bool>& open) : m_open(open) {
    m_open = true;
  }
  ~RestoreOpenFlag() { m_open = false; }
  RestoreOpenFlag(const RestoreOpenFlag&) = delete;
  RestoreOpenFlag& operator=(const RestoreOpenFlag&) = delete;

 private:
  std::atomic<bool>& m_open;
};

// No version set: offers the Restore dialog instead.
void OfferRestoreDialog(const CommandContext& context, CProfileFile& registry,
                        CActiveProjectState& state,
                        std::atomic<bool>& restoreOpen) {
  if (!restoreOpen &&
      context.ui.MessageBox(context.owner, kNoVersionText, kNoVersionCaption,
                            MessageIcon::Warning,
                            MessageButtons::OkCancel) != Answer::Ok) {
    return;
  }
  OpenRestoreDialog(context, registry, state, restoreOpen);
}

bool Confirm(const CommandContext& context, bool cleanup) {
  return context.ui.AskBeforeDeleting(
      context.owner, cleanup ? kCleanupRestoreQuestion : kButtonReplaceQuestion,
      kRestoreQuestionCaption, MessageIcon::Warning);
}

// The version as Set Active left it: its folder path split into the backup
// folder and the name, which CheckVersion then vets. A version forgotten
// meanwhile (the project was deactivated) is a version that is gone; an
// empty target must never become the root folder.
VersionToRestore ActiveVersionToRestore(const CActiveProjectState& state,
                                        const ActiveProject& active) {
  const ActiveVersion set = state.Version();
  if (set.m_strRestoreSource.empty() || set.m_strRestoreTarget.empty())
    throw CExcp(Error::SelectedBackupDoesNotExist);
  VersionToRestore version;
  version.format = active.m_strFormatName;
  version.archiver = active.m_strArchiverPath;
  version.backupFolder = std::string(UpToLastSlash(set.m_strRestoreSource));
  version.name = std::string(LastComponent(set.m_strRestoreSource));
  version.projectFolder = WithTrailingSlash(set.m_strRestoreTarget);
  return version;
}

RestorePhases PhasesFor(bool cleanup, const std::string& title) {
  RestorePhases phases;
  phases.cleanup = cleanup;
  phases.restoring.event = "Restoring";
  phases.restoring.detail = title;
  phases.restoring.stopButton = "Stop";
  phases.restoring.stopAllowed = true;
  phases.restoring.showFile = true;
  if (cleanup) {
    ProgressSetup deleting;
    deleting.event = "Deleting";
    deleting.detail = title;
    phases.deleting = deleting;
  }
  return phases;
}

void RestoreActiveVersion(const CommandContext& context,
                          const CActiveProjectState& state,
                          const ActiveProject& active, bool cleanup) {
  const VersionToRestore version = ActiveVersionToRestore(state, active);
  MakeProjectFolder(version.projectFolder);
  if (!Confirm(context, cleanup)) return;
  RestoreVersion(version, PhasesFor(cleanup, active.m_strTitle),
                 context.progress);
}

}  // namespace

// The open dialog comes forward (the Ui brings an open one to the front);
// the flag is cleared however the dialog ends.
void OpenRestoreDialog(const CommandContext& context, CProfileFile& registry,
                       CActiveProjectState& state,
                       std::atomic<bool>& restoreOpen) {
  const ActiveProject active = state.Project();
  const ProjectDialogTarget target{active.m_strTitle, active.m_strBackupPath};
  if (restoreOpen) {
    context.ui.RunProjectDialog(context.owner, ProjectDialog::Restore, target);
    return;
  }
  if (CheckBackupFolder(context, registry, state, active.m_strBackupPath,
                        active.m_strTitle)) {
    (void)CheckSettingsFiles(context, state);
  }
  RestoreOpenFlag open(restoreOpen);
  context.ui.RunProjectDialog(context.owner, ProjectDialog::Restore, target);
}

void QuickRestore(const CommandContext& context, CProfileFile& registry,
                  CActiveProjectState& state, std::atomic<bool>& restoreOpen) {
  const ActiveProject active = state.Project();
  // The window offers Restore only with a project active, and the tray
  // checks for one first: without one there is nothing to restore into.
  if (!active.IsActive()) return;
  try {
    const RestoreMode mode = state.m_restoreMode;
    if (mode == RestoreMode::NoVersion) {
      OfferRestoreDialog(context, registry, state, restoreOpen);
    } else {
      RestoreActiveVersion(context, state, active,
                           mode == RestoreMode::WithCleanup);
    }
  } catch (CExcp& e) {
    context.progress.CloseProgress();
    ShowError(context.ui, context.owner, e, "");
  }
}

bool QuickRestoreAllowedFromTray(const CommandContext& context,
                                 const ActiveProject& active, HotMode hotMode) {
  return TrayCommandAllowed(context, hotMode, active.m_strProjectPath,
                            kNoProjectCaption);
}

}  // namespace ostrel
