// The driver reads the registry once, as one snapshot, so a window that
// rewrites it meanwhile cannot hand it a title of one project and the
// folders of another. It checks without asking: there may be nobody to
// answer a repair question.
#include "commands/command_line_backup.h"

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "commands/replaced_version_deletion.h"
#include "core/excp.h"
#include "core/profile_file.h"
#include "core/show_error.h"
#include "engine/versions/backup_operation.h"
#include "platform/file_mode.h"
#include "platform/file_system.h"
#include "projects/project_registry.h"
#include "projects/project_settings.h"
#include "projects/settings_paths.h"

namespace ostrel {
namespace {

// The project as the registry names it.
struct FoundProject {
  std::string title;
  std::string path;
  std::string backup;
  bool deleted = false;
};

// The value of the leading decimal digits; a number too large for an int
// reads as INT_MAX, which no project count reaches.
int LeadingNumber(std::string_view text) {
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

// "#" and a number: the key named by the text after "#" and its leading
// zeros ("#1x" reads the key "1x").
std::string TitleByNumber(const CProfileSnapshot& registry,
                          const std::string& reference, int count) {
  std::string_view key = std::string_view(reference).substr(1);
  const std::size_t digit = key.find_first_not_of('0');
  key =
      digit == std::string_view::npos ? std::string_view() : key.substr(digit);
  const int number = LeadingNumber(key);
  if (number <= 0 || number > count) throw CExcp(Error::ProjectNumberNotFound);
  return registry.ReadString(kRegistrySection, key);
}

// A folder path, in double quotes or not, with or without its final "/",
// compared with each project's stored "Path" exactly.
std::string TitleByPath(const CProfileSnapshot& registry,
                        const std::string& reference, int count) {
  std::string path = reference;
  if (!path.empty() && path.front() == '"')
    path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
  if (path.empty() || path.back() != '/') path += '/';
  for (int i = 1; i <= count; ++i) {
    std::string title = registry.ReadIndexed(kRegistrySection, i);
    if (registry.ReadString(title, kProjectPathKey) == path) return title;
  }
  throw CExcp(Error::IncorrectParameters);
}

FoundProject FindProject(const std::string& reference,
                         const std::string& registryPath) {
  // A FIFO or a device at the path is no registry: reading it could wait
  // for ever.
  if (!platform::IsRegularFile(registryPath))
    throw CExcp(Error::BackupIndexFileNotFound);
  CProfileFile file;
  file.SetPath(registryPath);
  const CProfileSnapshot registry = file.Snapshot();
  const int count = registry.ReadInt(kRegistrySection, kRegistryCountKey);

  FoundProject project;
  project.title = !reference.empty() && reference.front() == '#'
                      ? TitleByNumber(registry, reference, count)
                      : TitleByPath(registry, reference, count);
  project.path = registry.ReadString(project.title, kProjectPathKey);
  project.backup = registry.ReadString(project.title, kProjectBackupKey);
  project.deleted = registry.ReadInt(project.title, kProjectDeleteKey) == 1;
  return project;
}

void CheckProject(const FoundProject& project) {
  // Without a backup folder the files would be looked for in the working
  // folder.
  if (project.backup.empty() ||
      !platform::IsRegularFile(ExclusionsFilePath(project.backup)) ||
      !platform::IsRegularFile(SettingsFilePath(project.backup))) {
    throw CExcp(Error::SettingsFilesNotFound);
  }
  if (!platform::IsDirectory(project.path))
    throw CExcp(Error::ProjectPathNotFound);
  if (!platform::IsDirectory(project.backup) || project.deleted)
    throw CExcp(Error::BackupFolderDeletedByUser);
}

}  // namespace

CCommandLineBackup::CCommandLineBackup(Ui& ui, Progress& progress)
    : m_ui(ui), m_progress(progress) {}

void CCommandLineBackup::SetHot(std::function<void()> onStopHot) {
  m_bHot = true;
  m_onStopHot = std::move(onStopHot);
}

int CCommandLineBackup::Run(const std::string& reference,
                            const std::string& registryPath) {
  try {
    const FoundProject project = FindProject(reference, registryPath);
    CheckProject(project);

    const CSettingsSnapshot settings = CProjectSettings(project.backup).Load();

    BackupRequest request;
    request.title = project.title;
    request.projectFolder = project.path;
    request.backupFolder = project.backup;
    request.format = settings.FormatName();
    request.archiver = settings.ArchiverPath();
    request.progress.detail = project.title;
    request.progress.stopButton = m_bHot ? "Stop Hot" : "Stop";
    if (m_bHot) request.progress.onStop = m_onStopHot;
    request.driver = true;
    request.owner = nullptr;  // the driver's boxes stand on their own
    if (m_bDeleteApart) request.deleteReplaced = DeleteReplacedApart;
    RunBackupSteps(request, m_ui, m_progress);
  } catch (CExcp& e) {
    m_progress.CloseProgress();
    ShowError(m_ui, nullptr, e, "");
    return ErrorNumber(e.m_nError);  // the exit status
  }
  return 0;
}

}  // namespace ostrel
