// Containment is judged on canonical paths, so another spelling of a folder
// or a link to it cannot pass for a different place. A move copies first
// and deletes the old folder only once the registry names the copy, so a
// failure at any step leaves one complete backup folder that the registry
// points at.
#include "commands/relocation.h"

#include <optional>
#include <string>

#include "core/excp.h"
#include "core/path_text.h"
#include "core/show_error.h"
#include "engine/copy/folder_tree.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

constexpr char kFolderPrompt[] = "Please select project folder:";

// What both commands work on.
struct Relocation {
  const CommandContext& context;
  CProjectList& list;
  CProfileFile& registry;
  CActiveProjectState& active;
};

struct SelectedProject {
  int index;
  ProjectRow row;
};

// The one selected row; a project being relocated stops being active.
SelectedProject TakeSelectedProject(const Relocation& run) {
  const int index = run.list.SingleSelection();
  SelectedProject selected{index, run.list.Row(index)};
  if (selected.row.title == run.active.Project().m_strTitle)
    run.active.Deactivate();
  return selected;
}

bool IsInsideEitherWay(const std::string& a, const std::string& b) {
  return IsSameOrInside(a, b) || IsSameOrInside(b, a);
}

void ShowCommandError(const CommandContext& context, CExcp& e,
                      const std::string& caption) {
  e.SetCaption(caption);
  ShowError(context.ui, context.owner, e, caption);
}

void RunChangeProjectPath(const Relocation& run) {
  SelectedProject selected = TakeSelectedProject(run);
  const std::optional<std::string> picked =
      run.context.ui.PickFolder(run.context.owner, kFolderPrompt,
                                selected.row.projectPath);
  if (!picked) return;

  const std::string newPath = WithTrailingSlash(*picked);
  const std::string newPathCanonical = platform::CanonicalPath(newPath);
  ProjectRow& row = selected.row;
  if (!row.projectPath.empty() &&
      IsSameOrInside(newPathCanonical,
                     platform::CanonicalPath(row.projectPath)))
    throw CExcp(Error::NewPathInOldOne);
  // Either way round, each backup would copy the backups into themselves.
  if (!row.backupPath.empty() &&
      IsInsideEitherWay(newPathCanonical,
                        platform::CanonicalPath(row.backupPath)))
    throw CExcp(Error::ChangedProjectPathSameAsBackupPath);

  row.folder = std::string(LastComponent(WithoutTrailingSlash(*picked)));
  row.projectPath = newPath;
  run.registry.WriteString(row.title, kProjectNameKey, row.folder);
  run.registry.WriteString(row.title, kProjectPathKey, row.projectPath);
  run.list.UpdateRow(selected.index, row);
}

// Points the registry and the row at the new backup folder; false when the
// registry could not be written.
bool RecordBackupFolder(const Relocation& run, SelectedProject& selected,
                        const std::string& newBackup) {
  if (!run.registry.WriteString(selected.row.title, kProjectBackupKey,
                                newBackup))
    return false;
  selected.row.backupPath = newBackup;
  run.list.UpdateRow(selected.index, selected.row);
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

void RunMoveBackupFolder(const Relocation& run) {
  SelectedProject selected = TakeSelectedProject(run);
  const std::string oldBackup = selected.row.backupPath;
  const std::string name(LastComponent(WithoutTrailingSlash(oldBackup)));
  // A cell without a folder name (empty, or the root) names no folder that
  // could keep its name in a new place.
  if (!IsSingleComponent(name)) throw CExcp(Error::BackupPathNotFound);

  const bool oldExists = platform::IsDirectory(oldBackup);
  if (!oldExists &&
      !run.context.ui.AskYesNo(
          run.context.owner,
          "Backup folder cannot be found, do you want to move it any way",
          "Move Backup Folder", MessageIcon::Question))
    throw CExcp(Error::BackupPathNotFound);

  const std::optional<std::string> picked =
      run.context.ui.PickFolder(run.context.owner, kFolderPrompt,
                                std::string(UpToLastSlash(
                                    WithoutTrailingSlash(oldBackup))));
  if (!picked) return;

  const std::string target = WithTrailingSlash(*picked);
  const std::string newBackup = target + name + "/";
  const std::string targetCanonical = platform::CanonicalPath(target);
  // Where the copy will stand, without following an entry already there.
  const std::string newCanonical = WithTrailingSlash(targetCanonical) + name;
  const std::string oldCanonical = platform::CanonicalPath(oldBackup);
  if (IsSameOrInside(targetCanonical, oldCanonical) ||
      newCanonical == oldCanonical)
    throw CExcp(Error::NewPathInOldOne);
  // Either way round, each backup would copy the backups into themselves.
  if (!selected.row.projectPath.empty() &&
      IsInsideEitherWay(newCanonical,
                        platform::CanonicalPath(selected.row.projectPath)))
    throw CExcp(Error::NewPathInProjectFolder);

  if (!oldExists) {
    RecordBackupFolder(run, selected, newBackup);
    return;
  }
  const MovingProgress moving(run.context.progress, selected.row.title);
  // The copy never merges into or replaces an existing folder.
  if (!CopyFolderInto(oldBackup, target))
    throw CExcp(Error::CopyingBackupFolders);
  if (!RecordBackupFolder(run, selected, newBackup)) {
    // The registry still names the old folder, which stays whole.
    DeleteTree(newBackup);
    throw CExcp(Error::CopyingBackupFolders);
  }
  if (!DeleteTree(oldBackup)) throw CExcp(Error::DeletingBackupFolder);
}

}  // namespace

void ChangeProjectPath(const CommandContext& context, CProjectList& list,
                       CProfileFile& registry, CActiveProjectState& active) {
  try {
    RunChangeProjectPath({context, list, registry, active});
  } catch (CExcp& e) {
    ShowCommandError(context, e, "Change Project Path...");
  }
}

void MoveBackupFolder(const CommandContext& context, CProjectList& list,
                      CProfileFile& registry, CActiveProjectState& active) {
  try {
    RunMoveBackupFolder({context, list, registry, active});
  } catch (CExcp& e) {
    ShowCommandError(context, e, "Move backup Folder");
  }
}

}  // namespace ostrel
