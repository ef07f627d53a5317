// Appends go through CProfileFile one value at a time. Readers of many
// values take one snapshot of the file, so a list or a lookup never mixes
// two versions of it. The rewrite is built whole in memory and put in place
// with one atomic replace: a command-line run may read the registry at any
// moment and must never find it half written.
#include "projects/project_registry.h"

#include <algorithm>
#include <vector>

#include "core/path_text.h"
#include "platform/file_system.h"
#include "platform/profile_text.h"
#include "platform/text_file.h"

namespace ostrel {
namespace {

int StoredCount(const CProfileSnapshot& registry) {
  return std::max(0, registry.ReadInt(kRegistrySection, kRegistryCountKey));
}

// The text the profile functions would leave after the rewrite's writes:
// the index first, then one section per row, in list order.
std::string RewrittenText(const std::vector<ProjectRow>& rows,
                          const std::string& mainBackupFolder,
                          const std::vector<std::string>& deleteFlags) {
  platform::ProfileText text = platform::ProfileText::Parse("");
  text.Set(kRegistrySection, kRegistryCountKey, std::to_string(rows.size()));
  text.Set(kRegistrySection, kRegistryMainBackupKey, mainBackupFolder);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ProjectRow& row = rows[i];
    text.Set(kRegistrySection, std::to_string(i + 1), row.title);
    text.Set(row.title, kProjectNameKey, row.folder);
    text.Set(row.title, kProjectPathKey, row.projectPath);
    text.Set(row.title, kProjectBackupKey, row.backupPath);
    text.Set(row.title, kProjectDeleteKey, deleteFlags[i]);
  }
  return text.Serialize();
}

}  // namespace

void LoadProjectList(const CProfileFile& file, CProjectList& list) {
  const CProfileSnapshot registry = file.Snapshot();
  list.RemoveAll();
  list.SetNextNumber(1);
  const int count = StoredCount(registry);
  list.SetProjectCount(count);
  for (int n = 1; n <= count; ++n) {
    const std::string title = registry.ReadIndexed(kRegistrySection, n);
    if (title.empty()) {
      // No title, no section to read: the row stays empty but keeps its
      // number, so the numbers still match the keys.
      list.InsertProjectRow({}, {}, {}, {});
      continue;
    }
    list.InsertProjectRow(title, registry.ReadString(title, kProjectNameKey),
                          registry.ReadString(title, kProjectPathKey),
                          registry.ReadString(title, kProjectBackupKey));
  }
}

bool AddProject(CProfileFile& registry, CProjectList& list,
                const std::string& title, const std::string& projectPath,
                const std::string& backupPath,
                const std::optional<std::string>& mainBackupFolder) {
  const int count = list.ProjectCount() + 1;
  const bool written = registry.Edit([&](CProfileEdit& edit) {
    edit.WriteInt(kRegistrySection, kRegistryCountKey, count);
    if (mainBackupFolder) {
      // Stored with its final "/" whichever way the caller spelled it.
      edit.WriteString(kRegistrySection, kRegistryMainBackupKey,
                       WithTrailingSlash(*mainBackupFolder));
    }
    edit.WriteIndexed(kRegistrySection, count, title);
    edit.WriteString(title, kProjectNameKey,
                     std::string(LastComponent(projectPath)));
    edit.WriteString(title, kProjectPathKey, projectPath + "/");
    edit.WriteString(title, kProjectBackupKey, backupPath + "/");
    edit.WriteString(title, kProjectDeleteKey, "0");
  });
  if (written) list.SetProjectCount(count);
  return written;
}

bool RewriteProjectList(CProfileFile& file, const CProjectList& list) {
  const CProfileSnapshot registry = file.Snapshot();
  const std::vector<ProjectRow> rows = list.Rows();
  const std::string mainBackupFolder =
      registry.ReadString(kRegistrySection, kRegistryMainBackupKey);
  std::vector<std::string> deleteFlags;
  deleteFlags.reserve(rows.size());
  for (const ProjectRow& row : rows) {
    deleteFlags.push_back(registry.ReadString(row.title, kProjectDeleteKey));
  }
  const std::string& path = file.GetPath();
  // The file is made anew: a read-only registry must not keep its old text.
  (void)platform::SetAttributes(path, platform::FileAttributes::Normal);
  return !platform::ReplaceTextFile(
      path, RewrittenText(rows, mainBackupFolder, deleteFlags));
}

namespace {

std::optional<RegisteredProject> FindInSnapshot(
    const CProfileSnapshot& registry, int number) {
  if (number < 1 || number > StoredCount(registry)) return std::nullopt;
  RegisteredProject project;
  project.number = number;
  project.title = registry.ReadIndexed(kRegistrySection, number);
  if (project.title.empty()) return std::nullopt;
  project.name = registry.ReadString(project.title, kProjectNameKey);
  project.path = registry.ReadString(project.title, kProjectPathKey);
  project.backup = registry.ReadString(project.title, kProjectBackupKey);
  project.deleted = registry.ReadInt(project.title, kProjectDeleteKey) == 1;
  return project;
}

}  // namespace

std::optional<RegisteredProject> FindProjectByNumber(const CProfileFile& file,
                                                     int number) {
  return FindInSnapshot(file.Snapshot(), number);
}

std::optional<RegisteredProject> FindProjectByPath(const CProfileFile& file,
                                                   const std::string& path) {
  const CProfileSnapshot registry = file.Snapshot();
  const int count = StoredCount(registry);
  for (int n = 1; n <= count; ++n) {
    const std::string title = registry.ReadIndexed(kRegistrySection, n);
    if (title.empty()) continue;
    if (registry.ReadString(title, kProjectPathKey) == path)
      return FindInSnapshot(registry, n);
  }
  return std::nullopt;
}

}  // namespace ostrel
