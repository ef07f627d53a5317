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
bool HasVersionsToOffer(const CProfileFile& registry,
                        const ActiveProject& project) {
  return platform::IsDirectory(project.m_strBackupPath) &&
         registry.ReadInt(project.m_strTitle, kProjectDeleteKey) != 1;
}

// What the sequence works on, besides the list it walks.
struct HotRestoreParts {
  const CommandContext& context;
  CProfileFile& registry;
  CActiveProjectState& active;
  std::atomic<HotMode>& hotMode;
};

void VisitProject(const HotRestoreParts& parts, const ActiveProject& project) {
  if (!platform::IsDirectory(project.m_strBackupPath) &&
      !platform::IsDirectory(project.m_strProjectPath)) {
    throw CExcp(Error::DeadProject);
  }
  if (!HasVersionsToOffer(parts.registry, project)) return;
  // As Activate does: the previous project's active version goes with it.
  parts.active.Deactivate();
  parts.active.SetProject(project);
  // After a repair the files are new, but they are this project's: open
  // them either way.
  (void)CheckSettingsFiles(parts.context, parts.active);
  OpenSettingsFiles(parts.active);
  parts.context.ui.RunProjectDialog(
      parts.context.owner, ProjectDialog::HotRestore,
      {project.m_strTitle, project.m_strBackupPath});
}

// The row count is taken once; "Stop Hot" in a dialog sets the hot mode
// to None, which ends the walk once that dialog has closed.
void VisitSelectedProjects(const HotRestoreParts& parts,
                           const CProjectList& list) {
  const int count = list.Count();
  for (int row = 0; row < count && parts.hotMode != HotMode::None; ++row) {
    if (list.IsSelected(row)) VisitProject(parts, ProjectOf(list.Row(row)));
  }
}

// The sequence's hold on the window: busy while it runs, and afterwards no
// project active (the last visited one's settings are not the person's
// choice) and no hot mode, however it ends.
class HotSequence {
 public:
  HotSequence(CActiveProjectState& active, std::atomic<HotMode>& hotMode,
              std::atomic<int>& busy)
      : m_active(active), m_hotMode(hotMode), m_busy(busy) {
    ++m_busy;
    m_active.Deactivate();
  }
  ~HotSequence() {
    m_active.Deactivate();
    m_hotMode = HotMode::None;
    --m_busy;
  }
  HotSequence(const HotSequence&) = delete;
  HotSequence& operator=(const HotSequence&) = delete;

 private:
  CActiveProjectState& m_active;
  std::atomic<HotMode>& m_hotMode;
  std::atomic<int>& m_busy;
};

}  // namespace

void HotRestore(const CommandContext& context, const CProjectList& list,
                CProfileFile& registry, CActiveProjectState& active,
                std::atomic<HotMode>& hotMode, std::atomic<int>& busy) {
  hotMode = HotMode::Restore;
  std::optional<CExcp> failure;
  // Without a selection nothing has changed: the active project stays.
  if (!list.HasSelectionMark()) {
    failure.emplace(Error::NoProjectSelected);
  } else {
    HotSequence sequence(active, hotMode, busy);
    try {
      VisitSelectedProjects({context, registry, active, hotMode}, list);
    } catch (CExcp& e) {
      failure = e;
    }
  }
  hotMode = HotMode::None;
  // Shown once the sequence has let go of the window.
  if (failure) ShowError(context.ui, context.owner, *failure, "");
}

}  // namespace ostrel
