// "Import Projects List" and "Export Projects List": a copy of the registry
// file brought in or written out, chosen with a file picker.
#pragma once

#include "commands/main_model.h"

namespace ostrel {

// Replaces the registry with a chosen file, reloads the list and clears the
// active project. Tells the person how it went ("Importing...").
void ImportProjectList(CMainModel& model);

// Copies the registry to a chosen file and makes the copy read-only.
// Tells the person how it went ("Exporting...").
void ExportProjectList(CMainModel& model);

}  // namespace ostrel
