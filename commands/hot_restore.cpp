// Each visited project becomes the active project with its own settings
// before its dialog opens, because the Restore dialog reads everything from
// the active project. A project that has no versions to offer is passed
// over rather than shown with the previous project's settings.
#include "commands/hot_restore.h"

#include <optional>
#include <string>

#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

ActiveProject ProjectOf(const ProjectRow& row) {
  return {row.number, row.title, row.projectPath, row.backupPath};
}

// Marked deleted, or its backup folder went: no versions, no settings.
bool HasVersionsToOffer(const CMainModel& model, const ActiveProject& project) {
  return platform::IsDirectory(project.m_strBackupPath) &&
         model.m_pRegistry->ReadInt(project.m_strTitle, kProjectDeleteKey) != 1;
}

void VisitProject(CMainModel& model, const ActiveProject& project) {
  if (!platform::IsDirectory(project.m_strBackupPath) &&
      !platform::IsDirectory(project.m_strProjectPath)) {
    throw CExcp(Error::DeadProject);
  }
  if (!HasVersionsToOffer(model, project)) return;
  // As Activate does: the previous project's active version goes with it.
  model.m_active.Deactivate();
  model.m_active.SetProject(project);
  // After a repair the files are new, but they are this project's: open
  // them either way.
  (void)CheckSettingsFiles(model);
  OpenSettingsFiles(model);
  model.m_ui.RunProjectDialog(model.m_pOwner, ProjectDialog::HotRestore,
                              {project.m_strTitle, project.m_strBackupPath});
}

// The row count is taken once; "Stop Hot" in a dialog sets the hot mode
// to None, which ends the walk once that dialog has closed.
void VisitSelectedProjects(CMainModel& model) {
  const int count = model.m_list.Count();
  for (int row = 0; row < count && model.m_hotMode != HotMode::None; ++row) {
    if (model.m_list.IsSelected(row))
      VisitProject(model, ProjectOf(model.m_list.Row(row)));
  }
}

// The sequence's hold on the window: busy while it runs, and afterwards no
// project active (the last visited one's settings are not the person's
// choice) and no hot mode, however it ends.
class HotSequence {
 public:
  explicit HotSequence(CMainModel& model) : m_model(model) {
    ++m_model.m_nBusy;
    m_model.m_active.Deactivate();
  }
  ~HotSequence() {
    m_model.m_active.Deactivate();
    m_model.m_hotMode = HotMode::None;
    --m_model.m_nBusy;
  }
  HotSequence(const HotSequence&) = delete;
  HotSequence& operator=(const HotSequence&) = delete;

 private:
  CMainModel& m_model;
};

}  // namespace

void HotRestore(CMainModel& model) {
  model.m_hotMode = HotMode::Restore;
  std::optional<CExcp> failure;
  // Without a selection nothing has changed: the active project stays.
  if (!model.m_list.HasSelectionMark()) {
    failure.emplace(Error::NoProjectSelected);
  } else {
    HotSequence sequence(model);
    try {
      VisitSelectedProjects(model);
    } catch (CExcp& e) {
      failure = e;
    }
  }
  model.m_hotMode = HotMode::None;
  // Shown once the sequence has let go of the window.
  if (failure) ShowError(model.m_ui, model.m_pOwner, *failure, "");
}

}  // namespace ostrel
