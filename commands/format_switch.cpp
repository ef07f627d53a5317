#include "commands/format_switch.h"

#include "core/excp.h"
#include "core/show_error.h"
#include "engine/archive/archiver.h"
#include "engine/versions/versions.h"
#include "projects/settings_keys.h"

namespace ostrel {
namespace {

// The versions just deleted held the active version: the Restore button
// must not offer it any more, and a quick restore must not try it.
void ForgetActiveVersion(CActiveProjectState& active,
                         const std::string& backupFolder) {
  if (active.Project().m_strBackupPath != backupFolder) return;
  active.SetVersion({});
  active.m_restoreMode = RestoreMode::NoVersion;
  active.SetRestoreButtonText("Restore");
}

}  // namespace

SwitchOutcome SwitchFormat(const CommandContext& context,
                           const ProjectDialogTarget& target,
                           CActiveProjectState& active,
                           const std::string& format,
                           const SwitchTiming& timing) {
  const CProjectSettings settings(target.backupFolder);
  const CSettingsSnapshot stored = settings.Load();
  if (stored.FormatName() == format) return SwitchOutcome::SameFormat;

  // The one gate before anything is deleted.
  if (stored.VersionCount() != 0 &&
      !context.ui.AskBeforeDeleting(context.owner, kFormatChangeQuestion,
                                    kFormatChangeCaption, MessageIcon::Warning))
    return SwitchOutcome::Declined;

  std::string archiver = kNoArchiver;
  if (IsArchiveFormat(format)) {
    const auto located = LocateArchiver(format, context.ui, context.owner);
    if (!located) return SwitchOutcome::ArchiverNotFound;
    archiver = *located;
  }

  try {
    const DiscardResult discarded =
        DiscardAllVersions(settings, target.backupFolder, format, archiver,
                           context.progress, timing.pause, timing.lockWait);
    // The versions are gone whether or not the emptied index landed.
    if (discarded.hadVersions) ForgetActiveVersion(active, target.backupFolder);
    if (!discarded.written) throw CExcp(Error::SettingsNotWritten);
    active.SetFormat(target.backupFolder, format, '"' + archiver + '"');
    return SwitchOutcome::Switched;
  } catch (CExcp& e) {
    ShowError(context.ui, context.owner, e, kFormatChangeCaption);
    return SwitchOutcome::Failed;
  }
}

}  // namespace ostrel
