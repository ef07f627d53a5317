// Delete Selections and Delete All. Failures are counted, not raised, while
// projects are visited, so every deletion that can happen has happened
// before error 31 says that something was left. Stop ends a run before the
// next version and leaves the registry file as it was: projects already
// taken off the list come back the next time the list is loaded.
#include <climits>

#include "core/excp.h"
#include "core/show_error.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"
#include "commands/project_removal.h"
#include "commands/removal_steps.h"

namespace ostrel {
namespace {

constexpr int kNoSelectionError = 5;
constexpr int kBackupsLeftError = 31;

// Saturates instead of wrapping: a total that wrapped to 0 would report a
// run with failures as clean.
int AddFailures(int total, int failures) {
  if (failures > 0 && total > INT_MAX - failures) return INT_MAX;
  return total + failures;
}

void CloseAndShow(CMainModel& model, CExcp& e) {
  model.m_progress.CloseProgress();
  ShowError(model.m_ui, model.m_pOwner, e, "");
}

// Takes the selected rows off the list, each after its backups went. True
// when Stop ended it; `total` then holds what was counted so far.
bool DeleteSelectedRows(DeletionRun& run, int& total) {
  CMainModel& model = run.model;
  CProjectList& list = model.m_list;
  int count = list.Count();
  for (int i = 0; i < count;) {
    if (model.m_progress.StopRequested()) return true;
    if (!list.IsSelected(i)) {
      total = AddFailures(total, run.failures);
      ++i;
      continue;
    }
    const ProjectRow row = list.Row(i);
    if (row.title == model.Active().m_strTitle) model.Deactivate();
    if (DeleteProjectBackups(run, row) == StepEnd::Stopped) return true;
    // The rows below move up: the same index is looked at again.
    list.RemoveRow(i);
    --count;
    total = AddFailures(total, run.failures);
  }
  return false;
}

}  // namespace

bool CanDeleteSelections(CMainModel& model) {
  if (model.m_list.HasSelectionMark()) return true;
  CExcp e(kNoSelectionError);
  ShowError(model.m_ui, model.m_pOwner, e, "");
  return false;
}

bool DeleteSelectedProjects(CMainModel& model, const DeletionPauses& pauses) {
  if (!model.m_ui.AskYesNo(model.m_pOwner,
                           "Are you sure you want to delete selected projects "
                           "from the list, and delete their backups?",
                           "Delete Selected Projects...",
                           MessageIcon::Question))
    return true;
  DeletionRun run{model, pauses, "Deleting"};
  try {
    int total = 0;
    if (DeleteSelectedRows(run, total)) return false;
    RewriteProjectList(*model.m_pRegistry, model.m_list);
    model.m_list.RemoveAll();
    LoadProjectList(*model.m_pRegistry, model.m_list);
    model.m_list.SetSelectionMark(-1);
    if (total != 0) throw CExcp(kBackupsLeftError);
    model.m_progress.CloseProgress();
  } catch (CExcp& e) {
    CloseAndShow(model, e);
  }
  return true;
}

bool DeleteAllProjects(CMainModel& model, const DeletionPauses& pauses) {
  if (!model.m_ui.AskYesNo(model.m_pOwner,
                           "Are you sure you want to delete all setting and "
                           "backup folders then close?",
                           "Delete All...", MessageIcon::Question))
    return true;
  model.Deactivate();
  DeletionRun run{model, pauses, "Cleaning"};
  try {
    int total = 0;
    const int count = model.m_list.Count();
    for (int i = 0; i < count; ++i) {
      if (model.m_progress.StopRequested()) return false;
      if (DeleteProjectBackups(run, model.m_list.Row(i)) == StepEnd::Stopped)
        return false;
      total = AddFailures(total, run.failures);
    }
    model.m_list.RemoveAll();
    (void)platform::DeleteFile(model.m_strIniPath);
    model.Deactivate();
    if (total != 0) throw CExcp(kBackupsLeftError);
  } catch (CExcp& e) {
    CloseAndShow(model, e);
  }
  model.m_progress.CloseProgress();
  SayGoodbye(model);
  model.RequestClose(/*asCloseBox=*/true);
  return true;
}

}  // namespace ostrel
