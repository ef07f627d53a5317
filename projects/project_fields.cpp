// The checks run in the dialogs' order, so the person always sees the first
// problem of the form. Folder identity (same folder, one inside the other,
// a backup folder already in use) is judged on canonical paths, so other
// spellings and links of one folder cannot slip past the text checks.
#include "projects/project_fields.h"

#include <string_view>

#include "core/excp.h"
#include "core/path_text.h"
#include "core/text.h"
#include "platform/canonical_path.h"
#include "platform/file_system.h"

namespace ostrel {
namespace {

// Characters a title cannot hold: it names a folder and a registry section.
// Control characters could not be stored in the registry's lines either.
bool IsRefusedTitleChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return true;
  return std::string_view("\"*/:<>?|").find(c) != std::string_view::npos;
}

[[noreturn]] void FailCharacter(char c, WindowRef control) {
  FailOnCharacter(Error::ForbiddenCharacter, c, control);
}

void CheckTitle(const std::string& title, const CProjectList& list,
                WindowRef control) {
  if (title.empty()) throw CExcp(Error::TitleEmpty, control);
  CheckNameCharacters(title, control);
  // "." and ".." would name the main backup folder itself or its parent.
  if (title == "." || title == "..")
    throw CExcp(Error::TitleIsDotOrDotDot, control);
  // Titles are the registry's section names, which ignore letter case.
  for (const ProjectRow& row : list.Rows()) {
    if (EqualsNoCase(row.title, title))
      throw CExcp(Error::TitleAlreadyExists, control);
  }
}

// Rows with an empty backup cell name no folder; the canonical form of ""
// would be the working folder.
bool IsBackupFolderInUse(const std::string& candidate,
                         const CProjectList& list) {
  if (list.IsBackupPathInUse(candidate)) return true;
  const std::string canonical = platform::CanonicalPath(candidate);
  for (const ProjectRow& row : list.Rows()) {
    if (!row.backupPath.empty() &&
        platform::CanonicalPath(row.backupPath) == canonical)
      return true;
  }
  return false;
}

std::string CandidateBackupFolder(ProjectDialogKind kind,
                                  const ProjectFields& fields) {
  std::string candidate = WithTrailingSlash(fields.backupPath);
  if (kind == ProjectDialogKind::NewProject) candidate += fields.title + "/";
  return candidate;
}

// A canonical path with one more component (the root takes no extra "/").
std::string ChildOf(const std::string& canonical, const std::string& name) {
  return WithTrailingSlash(canonical) + name;
}

void CheckFolders(ProjectDialogKind kind, const ProjectFields& fields,
                  const ProjectFieldControls& controls) {
  if (!platform::IsDirectory(fields.projectPath))
    throw CExcp(Error::ProjectPathDoesNotExist, controls.project);
  if (!platform::IsDirectory(fields.backupPath))
    throw CExcp(Error::BackupPathDoesNotExist, controls.backup);
  // "//name" is the form POSIX keeps for network names.
  if (fields.backupPath.starts_with("//"))
    throw CExcp(Error::BackupPathOverNetwork, controls.backup);

  const std::string project = platform::CanonicalPath(fields.projectPath);
  const std::string backupField = platform::CanonicalPath(fields.backupPath);
  if (fields.projectPath == fields.backupPath || project == backupField)
    throw CExcp(Error::ProjectPathSameAsBackupPath, controls.backup);

  // A backup folder inside the project would be copied into itself by each
  // backup; a project inside its backup folder would be wiped with it.
  const std::string backup = kind == ProjectDialogKind::NewProject
                                 ? ChildOf(backupField, fields.title)
                                 : backupField;
  if (IsSameOrInside(project, backup) || IsSameOrInside(backup, project))
    throw CExcp(Error::PathsInsideEachOther, controls.backup);
}

// Creating the settings files in a folder that already holds something
// would reset another project's settings and version index.
void CheckNewBackupFolderIsFree(const ProjectFields& fields,
                                const ProjectFieldControls& controls) {
  const std::string folder =
      std::string(WithoutTrailingSlash(fields.backupPath)) + "/" + fields.title;
  if (platform::PathExists(folder) && !platform::IsDirectoryEmpty(folder))
    throw CExcp(Error::TitleFolderExistsInBackupPath, controls.title);
}

}  // namespace

void FailOnCharacter(Error error, char c, WindowRef control) {
  FailOnCharacter(error, std::string_view(&c, 1), control);
}

void FailOnCharacter(Error error, std::string_view character,
                     WindowRef control) {
  CExcp e(error, control);
  e.SetCaption("Unacceptable Character ' " + std::string(character) + " '");
  throw e;
}

void CheckNameCharacters(const std::string& name, WindowRef control) {
  for (char c : name) {
    if (IsRefusedTitleChar(c)) FailCharacter(c, control);
  }
  // ";" separates a version's name from its date.
  if (name.find(';') != std::string::npos) FailCharacter(';', control);
}

std::string TrimProjectTitle(const std::string& title) {
  const std::size_t first = title.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = title.find_last_not_of(' ');
  return title.substr(first, last - first + 1);
}

void ConfirmProjectFields(ProjectDialogKind kind, ProjectFields& fields,
                          const CProjectList& list,
                          const ProjectFieldControls& controls) {
  fields.title = TrimProjectTitle(fields.title);
  CheckTitle(fields.title, list, controls.title);
  if (IsBackupFolderInUse(CandidateBackupFolder(kind, fields), list))
    throw CExcp(Error::BackupPathAlreadyInUse);
  CheckFolders(kind, fields, controls);
  if (kind == ProjectDialogKind::NewProject)
    CheckNewBackupFolderIsFree(fields, controls);

  fields.projectPath = std::string(WithoutTrailingSlash(fields.projectPath));
  fields.backupPath = std::string(WithoutTrailingSlash(fields.backupPath));
  if (kind == ProjectDialogKind::NewProject)
    fields.backupPath += "/" + fields.title;
}

}  // namespace ostrel
