// Containment is judged on canonical paths, so another spelling of a folder
// or a link to it cannot pass for a different place. A move copies first
// and deletes the old folder only once the registry names the copy, so a
// failure at any step leaves one complete backup folder that the registry
// points at.
#include "commands/relocation.h"

#include <optional>
#include <string>

#include "core/excp.h"
#include "engine/copy/folder_tree.h"
#include "core/path_text.h"
#include "core/show_error.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

constexpr char kFolderPrompt[] = "Please select project folder:";

struct SelectedProject {
  int index;
  ProjectRow row;
};

// The one selected row; a project being relocated stops being active.
SelectedProject TakeSelectedProject(CMainModel& model) {
  const int index = model.m_list.SingleSelection();
  SelectedProject selected{index, model.m_list.Row(index)};
  if (selected.row.title == model.Active().m_strTitle) model.Deactivate();
  return selected;
}

bool IsInsideEitherWay(const std::string& a, const std::string& b) {
  return IsSameOrInside(a, b) || IsSameOrInside(b, a);
}

void ShowCommandError(CMainModel& model, CExcp& e, const std::string& caption) {
  e.SetCaption(caption);
  ShowError(model.m_ui, model.m_pOwner, e, caption);
}

void RunChangeProjectPath(CMainModel& model) {
  SelectedProject selected = TakeSelectedProject(model);
  const std::optional<std::string> picked =
      model.m_ui.PickFolder(model.m_pOwner, kFolderPrompt);
  if (!picked) return;

  const std::string newPath = WithTrailingSlash(*picked);
  const std::string newPathCanonical = platform::CanonicalPath(newPath);
  ProjectRow& row = selected.row;
  if (!row.projectPath.empty() &&
      IsSameOrInside(newPathCanonical,
                     platform::CanonicalPath(row.projectPath)))
    throw CExcp(40);
  // Either way round, each backup would copy the backups into themselves.
  if (!row.backupPath.empty() &&
      IsInsideEitherWay(newPathCanonical,
                        platform::CanonicalPath(row.backupPath)))
    throw CExcp(42);

  row.folder = std::string(LastComponent(WithoutTrailingSlash(*picked)));
  row.projectPath = newPath;
  model.m_pRegistry->WriteString(row.title, kProjectNameKey, row.folder);
  model.m_pRegistry->WriteString(row.title, kProjectPathKey, row.projectPath);
  model.m_list.UpdateRow(selected.index, row);
}

// Points the registry and the row at the new backup folder; false when the
// registry could not be written.
bool RecordBackupFolder(CMainModel& model, SelectedProject& selected,
                        const std::string& newBackup) {
  if (!model.m_pRegistry->WriteString(selected.row.title, kProjectBackupKey,
                                      newBackup))
    return false;
  selected.row.backupPath = newBackup;
  model.m_list.UpdateRow(selected.index, selected.row);
  return true;
}

// The copy of a large backup folder takes a while: the person sees that it
// runs, and cannot stop it halfway (a half copy would be deleted anyway).
class MovingProgress {
 public:
  MovingProgress(Progress& progress, const std::string& title)
      : m_progress(progress) {
    ProgressSetup setup;
    setup.event = "Moving";
    setup.detail = title;
    m_progress.ShowProgress(setup);
  }
  ~MovingProgress() { m_progress.CloseProgress(); }
  MovingProgress(const MovingProgress&) = delete;
  MovingProgress& operator=(const MovingProgress&) = delete;

 private:
  Progress& m_progress;
};

void RunMoveBackupFolder(CMainModel& model) {
  SelectedProject selected = TakeSelectedProject(model);
  const std::string oldBackup = selected.row.backupPath;
  const std::string name(LastComponent(WithoutTrailingSlash(oldBackup)));
  // A cell without a folder name (empty, or the root) names no folder that
  // could keep its name in a new place.
  if (!IsSingleComponent(name)) throw CExcp(8);

  const bool oldExists = platform::IsDirectory(oldBackup);
  if (!oldExists &&
      !model.m_ui.AskYesNo(
          model.m_pOwner,
          "Backup folder cannot be found, do you want to move it any way",
          "Move Backup Folder", MessageIcon::Question))
    throw CExcp(8);

  const std::optional<std::string> picked =
      model.m_ui.PickFolder(model.m_pOwner, kFolderPrompt);
  if (!picked) return;

  const std::string target = WithTrailingSlash(*picked);
  const std::string newBackup = target + name + "/";
  const std::string targetCanonical = platform::CanonicalPath(target);
  // Where the copy will stand, without following an entry already there.
  const std::string newCanonical = WithTrailingSlash(targetCanonical) + name;
  const std::string oldCanonical = platform::CanonicalPath(oldBackup);
  if (IsSameOrInside(targetCanonical, oldCanonical) ||
      newCanonical == oldCanonical)
    throw CExcp(40);
  // Either way round, each backup would copy the backups into themselves.
  if (!selected.row.projectPath.empty() &&
      IsInsideEitherWay(newCanonical,
                        platform::CanonicalPath(selected.row.projectPath)))
    throw CExcp(41);

  if (!oldExists) {
    RecordBackupFolder(model, selected, newBackup);
    return;
  }
  const MovingProgress moving(model.m_progress, selected.row.title);
  // The copy never merges into or replaces an existing folder.
  if (!CopyFolderInto(oldBackup, target)) throw CExcp(39);
  if (!RecordBackupFolder(model, selected, newBackup)) {
    // The registry still names the old folder, which stays whole.
    DeleteFolderTree(newBackup);
    throw CExcp(39);
  }
  if (!DeleteFolderTree(oldBackup)) throw CExcp(31);
}

}  // namespace

void ChangeProjectPath(CMainModel& model) {
  try {
    RunChangeProjectPath(model);
  } catch (CExcp& e) {
    ShowCommandError(model, e, "Change Project Path...");
  }
}

void MoveBackupFolder(CMainModel& model) {
  try {
    RunMoveBackupFolder(model);
  } catch (CExcp& e) {
    ShowCommandError(model, e, "Move backup Folder");
  }
}

}  // namespace ostrel
