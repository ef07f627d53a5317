// "Import Projects List" and "Export Projects List": a copy of the registry
// file brought in or written out, chosen with a file picker.
#pragma once

#include <string>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

// Replaces the registry with a chosen file, reloads `list` from it and
// clears the active project. Tells the person how it went ("Importing...").
void ImportProjectList(const CommandContext& context, CProjectList& list,
                       CProfileFile& registry, CActiveProjectState& active);

// Copies the registry file `registryPath` to a chosen file and makes the
// copy read-only. Tells the person how it went ("Exporting...").
void ExportProjectList(const CommandContext& context,
                       const std::string& registryPath);

}  // namespace ostrel
