// The format switch of the Backup Format dialog: a project's versions are
// kept in one storage format ("Folders", "7-Zip" or "WinRAR"), and taking
// another one discards them all, since the new format cannot restore them.
//
// - Nothing is asked or changed when the format is the stored one.
// - While versions exist, nothing is deleted unless the person answers Yes
//   to the question; an archive format also needs its archiver found.
// - The discard's result is checked: a write that did not land is shown as
//   error 50, never as a switch made.
// - Runs on a worker: everything it shows goes through the context's Ui and
//   Progress.
#pragma once

#include <chrono>
#include <string>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "engine/versions/backup_folder_access.h"

namespace ostrel {

inline constexpr char kFormatChangeQuestion[] =
    "If you change the backup type, all previous versions of the newly "
    "selected format will be deleted\nProceed?";
inline constexpr char kFormatChangeCaption[] = "Backup Format";

enum class SwitchOutcome {
  SameFormat,        // the format was stored already: nothing done
  Declined,          // the person answered No: nothing deleted
  ArchiverNotFound,  // no archiver program: nothing deleted
  Switched,          // versions discarded, the new format stored
  Failed,            // an error was shown (busy folder, a write lost)
};

// How long the discard lets each deleted version show, and waits for a
// backup of the project that still holds the backup folder.
struct SwitchTiming {
  std::chrono::milliseconds pause{300};
  std::chrono::milliseconds lockWait = kBackupFolderWait;
};

// Switches the project in `target.backupFolder` to `format`. When that is
// the active project's folder, the active project takes the new format and
// archiver (quoted, as OpenSettingsFiles keeps it), and once versions were
// deleted its active version is forgotten and the Restore button reads
// "Restore" again. Errors are shown through the context, owned by its
// owner; none is thrown.
SwitchOutcome SwitchFormat(const CommandContext& context,
                           const ProjectDialogTarget& target,
                           CActiveProjectState& active,
                           const std::string& format,
                           const SwitchTiming& timing = {});

}  // namespace ostrel
