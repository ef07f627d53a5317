// The import reads the chosen file whole and replaces the registry in one
// atomic step, so a failed import leaves the old registry as it was. The
// export refuses a read-only target itself: the replace would go through,
// and root ignores permission bits anyway.
#include "commands/registry_transfer.h"

#include <string>

#include "platform/canonical_path.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "platform/user_paths.h"
#include "projects/project_registry.h"

namespace ostrel {
namespace {

constexpr char kImportCaption[] = "Importing...";
constexpr char kExportCaption[] = "Exporting...";

FilePickerRequest RegistryPicker(bool save) {
  FilePickerRequest request;
  request.save = save;
  request.title = save ? "Export Projects List" : "Import Projects List";
  // The list in use lies in a hidden folder; a copy is kept among the
  // person's own files.
  request.folder = platform::HomeFolder();
  request.defaultName = "Ostrel.ini";
  request.defaultExtension = "ini";
  request.filter = "Informations files (*.ini)|*.ini||";
  request.mustExist = !save;
  request.confirmOverwrite = save;
  request.showHidden = true;
  return request;
}

// Only a regular file is read: a fifo or a device could block the window
// or never end.
bool ReplaceRegistry(const std::string& registry, const std::string& chosen) {
  std::string content;
  if (!platform::IsRegularFile(chosen)) return false;
  if (platform::ReadTextFile(chosen, content)) return false;
  (void)platform::SetAttributes(registry, platform::FileAttributes::Normal);
  return !platform::ReplaceTextFile(registry, content);
}

// The registry's text is written, not the file copied: a registry kept as
// a link (to a dotfiles folder, say) must still export as a snapshot.
bool CopyRegistry(const std::string& registry, const std::string& chosen) {
  // An earlier export is read-only and must stay as it is; the registry
  // itself is no place for its copy.
  if (platform::IsReadOnlyFile(chosen) ||
      platform::CanonicalPath(chosen) == platform::CanonicalPath(registry))
    return false;
  std::string content;
  if (platform::ReadTextFile(registry, content)) return false;
  if (platform::ReplaceTextFile(chosen, content)) return false;
  (void)platform::SetAttributes(chosen,
                                platform::FileAttributes::ReadOnlyArchive);
  return true;
}

}  // namespace

void ImportProjectList(const CommandContext& context, CProjectList& list,
                       CProfileFile& registry, CActiveProjectState& active) {
  const auto chosen = context.ui.PickFile(context.owner, RegistryPicker(false));
  if (!chosen) return;
  if (!ReplaceRegistry(registry.GetPath(), *chosen)) {
    context.ui.Inform(context.owner, "Error while importing projects list.",
                      kImportCaption, MessageIcon::Error);
    return;
  }
  LoadProjectList(registry, list);
  active.Deactivate();
  if (list.Count() > 0) {
    context.ui.Inform(context.owner, "Projects list imported successfully!",
                      kImportCaption, MessageIcon::Information);
  } else {
    context.ui.Inform(context.owner, "Error No project is found.",
                      kImportCaption, MessageIcon::Error);
  }
}

void ExportProjectList(const CommandContext& context,
                       const std::string& registryPath) {
  const auto chosen = context.ui.PickFile(context.owner, RegistryPicker(true));
  if (!chosen) return;
  if (CopyRegistry(registryPath, *chosen)) {
    context.ui.Inform(context.owner, "Projects list exported successfully!",
                      kExportCaption, MessageIcon::Information);
  } else {
    context.ui.Inform(context.owner, "Error while exporting projects list.",
                      kExportCaption, MessageIcon::Error);
  }
}

}  // namespace ostrel
