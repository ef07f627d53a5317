// The project registry "Ostrel.ini": which projects exist and where their
// folders are. The window is its only writer; the command line and the
// timers read it afresh each time they need a project.
//
// Layout after a rewrite: "Project Index" with "Number", "MBakDir" and the
// keys "1" to N (the titles), then one section per project, named by its
// title, with "Name", "Path", "Backup" and "Delete". An append adds its key
// at the end of "Project Index" and its section at the end of the file.
#pragma once

#include <optional>
#include <string>

#include "core/profile_file.h"
#include "projects/project_list.h"

namespace ostrel {

inline constexpr char kRegistrySection[] = "Project Index";
inline constexpr char kRegistryCountKey[] = "Number";
inline constexpr char kRegistryMainBackupKey[] = "MBakDir";
inline constexpr char kProjectNameKey[] = "Name";
inline constexpr char kProjectPathKey[] = "Path";
inline constexpr char kProjectBackupKey[] = "Backup";
inline constexpr char kProjectDeleteKey[] = "Delete";

// Fills the (emptied) list from the file: m_nNextNumber starts at 1, the
// count is "Number", every row is numbered for that count. Missing keys
// give empty cells; nothing is checked here.
void LoadProjectList(const CProfileFile& registry, CProjectList& list);

// Appends a project whose row was just inserted: the count goes up by one,
// "MBakDir" is written when `mainBackupFolder` is given (New Project only),
// then the title's key and its section with "Name" (the project folder's
// last component), "Path" and "Backup" (each with "/" added) and
// "Delete" = "0". `projectPath` and `backupPath` come without a final "/".
// All of it is one write of the file; when it does not land, false, and
// neither the file nor the list's count changed.
[[nodiscard]] bool AddProject(
    CProfileFile& registry, CProjectList& list, const std::string& title,
    const std::string& projectPath, const std::string& backupPath,
    const std::optional<std::string>& mainBackupFolder);

// Writes the file anew from the rows, in list order: "MBakDir" and each
// row's "Delete" are read from the file first and kept. The callers load
// the list again afterwards so its numbers run from 1. False when the new
// text did not land (the file keeps the old one).
[[nodiscard]] bool RewriteProjectList(CProfileFile& registry,
                                      const CProjectList& list);

// A project as the readers outside the window find it.
struct RegisteredProject {
  int number = 0;
  std::string title;
  std::string name;
  std::string path;      // "Path", as stored
  std::string backup;    // "Backup", as stored
  bool deleted = false;  // "Delete" reads as 1
};

// The project with this number, if "Project Index" names one.
std::optional<RegisteredProject> FindProjectByNumber(
    const CProfileFile& registry, int number);
// The first project (1 to N) whose "Path" is exactly `path`.
std::optional<RegisteredProject> FindProjectByPath(const CProfileFile& registry,
                                                   const std::string& path);

}  // namespace ostrel
