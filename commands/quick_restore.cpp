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
  explicit RestoreOpenFlag(CMainModel& model) : m_model(model) {
    m_model.m_bRestoreOpen = true;
  }
  ~RestoreOpenFlag() { m_model.m_bRestoreOpen = false; }
  RestoreOpenFlag(const RestoreOpenFlag&) = delete;
  RestoreOpenFlag& operator=(const RestoreOpenFlag&) = delete;

 private:
  CMainModel& m_model;
};

// As the window's "<" button opens it: the open dialog comes forward;
// otherwise the project's folder and files are checked (a repair makes
// them anew), and the dialog runs with the flag set.
void OpenRestoreDialog(CMainModel& model, const ActiveProject& active) {
  const ProjectDialogTarget target{active.m_strTitle, active.m_strBackupPath};
  if (model.m_bRestoreOpen) {
    model.m_ui.RunProjectDialog(model.m_pOwner, ProjectDialog::Restore, target);
    return;
  }
  if (CheckBackupFolder(model, active.m_strBackupPath, active.m_strTitle))
    (void)CheckSettingsFiles(model);
  RestoreOpenFlag open(model);
  model.m_ui.RunProjectDialog(model.m_pOwner, ProjectDialog::Restore, target);
}

// No version set: offers the Restore dialog instead.
void OfferRestoreDialog(CMainModel& model, const ActiveProject& active) {
  if (!model.m_bRestoreOpen &&
      model.m_ui.MessageBox(model.m_pOwner, kNoVersionText, kNoVersionCaption,
                            MessageIcon::Warning,
                            MessageButtons::OkCancel) != Answer::Ok) {
    return;
  }
  OpenRestoreDialog(model, active);
}

bool Confirm(CMainModel& model, bool cleanup) {
  return model.m_ui.AskYesNo(
      model.m_pOwner,
      cleanup ? kCleanupRestoreQuestion : kButtonReplaceQuestion,
      kRestoreQuestionCaption, MessageIcon::Warning);
}

// The version as Set Active left it: its folder path split into the backup
// folder and the name, which CheckVersion then vets. A version forgotten
// meanwhile (the project was deactivated) is a version that is gone; an
// empty target must never become the root folder.
VersionToRestore ActiveVersionToRestore(const CMainModel& model,
                                        const ActiveProject& active) {
  const ActiveVersion state = model.m_active.Version();
  if (state.m_strRestoreSource.empty() || state.m_strRestoreTarget.empty())
    throw CExcp(Error::SelectedBackupDoesNotExist);
  VersionToRestore version;
  version.format = active.m_strFormatName;
  version.archiver = active.m_strArchiverPath;
  version.backupFolder = std::string(UpToLastSlash(state.m_strRestoreSource));
  version.name = std::string(LastComponent(state.m_strRestoreSource));
  version.projectFolder = WithTrailingSlash(state.m_strRestoreTarget);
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

void RestoreActiveVersion(CMainModel& model, const ActiveProject& active,
                          bool cleanup) {
  const VersionToRestore version = ActiveVersionToRestore(model, active);
  MakeProjectFolder(version.projectFolder);
  if (!Confirm(model, cleanup)) return;
  RestoreVersion(version, PhasesFor(cleanup, active.m_strTitle),
                 model.m_progress);
}

}  // namespace

void QuickRestore(CMainModel& model) {
  const ActiveProject active = model.m_active.Project();
  // The window offers Restore only with a project active, and the tray
  // checks for one first: without one there is nothing to restore into.
  if (!active.IsActive()) return;
  try {
    const RestoreMode mode = model.m_active.m_restoreMode;
    if (mode == RestoreMode::NoVersion)
      OfferRestoreDialog(model, active);
    else
      RestoreActiveVersion(model, active, mode == RestoreMode::WithCleanup);
  } catch (CExcp& e) {
    model.m_progress.CloseProgress();
    ShowError(model.m_ui, model.m_pOwner, e, "");
  }
}

bool QuickRestoreAllowedFromTray(const CommandContext& context,
                                 const ActiveProject& active, HotMode hotMode) {
  return TrayCommandAllowed(context, hotMode, active.m_strProjectPath,
                            kNoProjectCaption);
}

}  // namespace ostrel
