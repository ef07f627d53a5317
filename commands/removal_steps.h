// Steps shared by the removal commands, kept out of the public contract:
// one project's share of Delete Selections and Delete All, and the goodbye
// that ends Delete All and Clean Settings.
#pragma once

#include <string>

#include "commands/command_context.h"
#include "commands/deletion_pauses.h"
#include "projects/project_list.h"

namespace ostrel {

// One run of Delete Selections or Delete All.
struct DeletionRun {
  const CommandContext& context;
  const DeletionPauses& pauses;
  std::string event;  // the progress's event text: "Deleting" or "Cleaning"
  // Failed deletions since the last backup folder that went. It carries
  // over from one project to the next: only deleting a backup folder
  // clears it.
  int failures = 0;
};

enum class StepEnd { Finished, Stopped };

// Deletes the versions that the project's "backupSettings.ini" lists, one
// progress step each; after the last one, its two settings files and its
// backup folder (at once when empty, else when the person agrees). A
// project that lists no versions keeps its folder and its files. Counts
// failures in `run` and raises nothing. Stopped when Stop was pressed
// before a version: the progress then stays shown and the project keeps
// its files and remaining versions; otherwise the progress is closed.
StepEnd DeleteProjectBackups(DeletionRun& run, const ProjectRow& row);

// "Good By .. See you..." in an OK box with the warning icon.
void SayGoodbye(const CommandContext& context);

}  // namespace ostrel
