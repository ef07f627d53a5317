// The removals that leave every backup where it is: Clean Settings, Remove
// Selections and Reset Pojects List. They run on the window's thread and
// touch only the list and the registry file.
#include <string>

#include "commands/project_removal.h"
#include "commands/removal_steps.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

bool Ask(const CommandContext& context, const char* text, const char* caption) {
  return context.ui.AskBeforeDeleting(context.owner, text, caption,
                                      MessageIcon::Question);
}

}  // namespace

void CleanSettings(CMainModel& model) {
  if (!Ask(model.Context(), "Are you sure you want to clean all settings?",
           "Clean Settings..."))
    return;
  (void)platform::DeleteFile(model.m_strIniPath);
  SayGoodbye(model.Context());
  model.RequestClose(/*asCloseBox=*/false);
}

void RemoveSelectedProjects(const CommandContext& context, CProjectList& list,
                            CProfileFile& registry,
                            CActiveProjectState& active) {
  if (!list.HasSelectionMark()) {
    CExcp e(Error::NoProjectSelected);
    ShowError(context.ui, context.owner, e, "");
    return;
  }
  if (!Ask(context,
           "Are you sure you want to remove selected projects from project "
           "list, with out there backup folders?",
           "Remove Selected Projects..."))
    return;
  for (int i = 0; i < list.Count();) {
    if (!list.IsSelected(i)) {
      ++i;
      continue;
    }
    if (list.Row(i).title == active.Project().m_strTitle) active.Deactivate();
    // The rows below move up: the same index is looked at again.
    list.RemoveRow(i);
  }
  const bool written = RewriteProjectList(registry, list);
  // Loaded again either way: the list shows what the next start will find.
  list.RemoveAll();
  LoadProjectList(registry, list);
  list.SetSelectionMark(-1);
  if (!written) {
    CExcp e(Error::SettingsNotWritten);
    ShowError(context.ui, context.owner, e, "");
  }
}

void ResetProjectList(const CommandContext& context, CProjectList& list,
                      CProfileFile& registry, CActiveProjectState& active) {
  if (!Ask(context, "Are you sure you want to reset project list?",
           "Reset Project List..."))
    return;
  list.RemoveAll();
  // Emptied in one atomic replace rather than deleted and made again: a
  // command-line run reading meanwhile finds an empty registry, never none.
  const std::string path = registry.GetPath();
  registry.Create(path, /*hidden=*/true, /*recreate=*/true);
  list.SetNextNumber(1);
  list.SetProjectCount(0);
  // Also forgets the active version.
  active.Deactivate();
}

}  // namespace ostrel
