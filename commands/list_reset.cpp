// The removals that leave every backup where it is: Clean Settings, Remove
// Selections and Reset Pojects List. They run on the window's thread and
// touch only the list and the registry file.
#include "core/excp.h"
#include "core/show_error.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"
#include "commands/project_removal.h"
#include "commands/removal_steps.h"

namespace ostrel {
namespace {

constexpr int kNoSelectionError = 5;

bool Ask(CMainModel& model, const char* text, const char* caption) {
  return model.m_ui.AskYesNo(model.m_pOwner, text, caption,
                             MessageIcon::Question);
}

}  // namespace

void CleanSettings(CMainModel& model) {
  if (!Ask(model, "Are you sure you want to clean all settings?",
           "Clean Settings..."))
    return;
  (void)platform::DeleteFile(model.m_strIniPath);
  SayGoodbye(model);
  model.RequestClose(/*asCloseBox=*/false);
}

void RemoveSelectedProjects(CMainModel& model) {
  CProjectList& list = model.m_list;
  if (!list.HasSelectionMark()) {
    CExcp e(kNoSelectionError);
    ShowError(model.m_ui, model.m_pOwner, e, "");
    return;
  }
  if (!Ask(model,
           "Are you sure you want to remove selected projects from project "
           "list, with out there backup folders?",
           "Remove Selected Projects..."))
    return;
  for (int i = 0; i < list.Count();) {
    if (!list.IsSelected(i)) {
      ++i;
      continue;
    }
    if (list.Row(i).title == model.Active().m_strTitle) model.Deactivate();
    // The rows below move up: the same index is looked at again.
    list.RemoveRow(i);
  }
  RewriteProjectList(*model.m_pRegistry, list);
  list.RemoveAll();
  LoadProjectList(*model.m_pRegistry, list);
  list.SetSelectionMark(-1);
}

void ResetProjectList(CMainModel& model) {
  if (!Ask(model, "Are you sure you want to reset project list?",
           "Reset Project List..."))
    return;
  model.m_list.RemoveAll();
  // Emptied in one atomic replace rather than deleted and made again: a
  // command-line run reading meanwhile finds an empty registry, never none.
  model.m_pRegistry->Create(model.m_strIniPath, /*hidden=*/true,
                            /*recreate=*/true);
  model.m_nRestoreMode = -1;
  model.m_list.SetNextNumber(1);
  model.m_list.SetProjectCount(0);
  model.Deactivate();
}

}  // namespace ostrel
