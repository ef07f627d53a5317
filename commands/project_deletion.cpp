// Delete Selections and Delete All. Failures are counted, not raised, while
// projects are visited, so every deletion that can happen has happened
// before error 31 says that something was left. Stop ends a run before the
// next version and leaves the registry file as it was: projects already
// taken off the list come back the next time the list is loaded.
#include <climits>

#include "commands/project_removal.h"
#include "commands/removal_steps.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

// Saturates instead of wrapping: a total that wrapped to 0 would report a
// run with failures as clean.
int AddFailures(int total, int failures) {
  if (failures > 0 && total > INT_MAX - failures) return INT_MAX;
  return total + failures;
}

void CloseAndShow(const CommandContext& context, CExcp& e) {
  context.progress.CloseProgress();
  ShowError(context.ui, context.owner, e, "");
}

// Takes the selected rows off the list, each after its backups went. True
// when Stop ended it; `total` then holds what was counted so far.
bool DeleteSelectedRows(DeletionRun& run, CProjectList& list,
                        CActiveProjectState& active, int& total) {
  int count = list.Count();
  for (int i = 0; i < count;) {
    if (run.context.progress.StopRequested()) return true;
    if (!list.IsSelected(i)) {
      total = AddFailures(total, run.failures);
      ++i;
      continue;
    }
    const ProjectRow row = list.Row(i);
    if (row.title == active.Project().m_strTitle) active.Deactivate();
    if (DeleteProjectBackups(run, row) == StepEnd::Stopped) return true;
    // The rows below move up: the same index is looked at again.
    list.RemoveRow(i);
    --count;
    total = AddFailures(total, run.failures);
  }
  return false;
}

}  // namespace

bool CanDeleteSelections(const CommandContext& context,
                         const CProjectList& list) {
  if (list.HasSelectionMark()) return true;
  CExcp e(Error::NoProjectSelected);
  ShowError(context.ui, context.owner, e, "");
  return false;
}

bool DeleteSelectedProjects(const CommandContext& context, CProjectList& list,
                            CProfileFile& registry, CActiveProjectState& active,
                            const DeletionPauses& pauses) {
  if (!context.ui.AskBeforeDeleting(
          context.owner,
          "Are you sure you want to delete selected projects "
          "from the list, and delete their backups?",
          "Delete Selected Projects...", MessageIcon::Question))
    return true;
  DeletionRun run{context, pauses, "Deleting"};
  try {
    int total = 0;
    if (DeleteSelectedRows(run, list, active, total)) return false;
    const bool written = RewriteProjectList(registry, list);
    list.RemoveAll();
    LoadProjectList(registry, list);
    list.SetSelectionMark(-1);
    if (!written) throw CExcp(Error::SettingsNotWritten);
    if (total != 0) throw CExcp(Error::DeletingBackupFolder);
    context.progress.CloseProgress();
  } catch (CExcp& e) {
    CloseAndShow(context, e);
  }
  return true;
}

bool DeleteAllProjects(CMainModel& model, const DeletionPauses& pauses) {
  const CommandContext context = model.Context();
  if (!context.ui.AskBeforeDeleting(
          context.owner,
          "Are you sure you want to delete all setting and "
          "backup folders then close?",
          "Delete All...", MessageIcon::Question))
    return true;
  model.m_active.Deactivate();
  DeletionRun run{context, pauses, "Cleaning"};
  try {
    int total = 0;
    const int count = model.m_list.Count();
    for (int i = 0; i < count; ++i) {
      if (context.progress.StopRequested()) return false;
      if (DeleteProjectBackups(run, model.m_list.Row(i)) == StepEnd::Stopped)
        return false;
      total = AddFailures(total, run.failures);
    }
    model.m_list.RemoveAll();
    (void)platform::DeleteFile(model.m_strIniPath);
    model.m_active.Deactivate();
    if (total != 0) throw CExcp(Error::DeletingBackupFolder);
  } catch (CExcp& e) {
    CloseAndShow(context, e);
  }
  context.progress.CloseProgress();
  SayGoodbye(context);
  model.RequestClose(/*asCloseBox=*/true);
  return true;
}

}  // namespace ostrel
