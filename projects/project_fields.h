// The checks of the New Project and Add Existing Project dialogs, as plain
// functions over the fields' texts, so the dialogs stay thin.
#pragma once

#include <string>
#include <string_view>

#include "core/error_table.h"
#include "core/ui.h"
#include "projects/project_list.h"

namespace ostrel {

enum class ProjectDialogKind {
  NewProject,  // the backup field is the main backup folder; the project's
               // own backup folder is made in it, named by the title
  AddExisting  // the backup field is the project's existing backup folder
};

struct ProjectFields {
  std::string title;
  std::string projectPath;
  std::string backupPath;
};

// The dialog's input fields, for balloons pointing at them.
struct ProjectFieldControls {
  WindowRef title = nullptr;
  WindowRef project = nullptr;
  WindowRef backup = nullptr;
};

// The title without the blanks (spaces) at its start and end.
std::string TrimProjectTitle(const std::string& title);

// `error` at `control`, its balloon titled "Unacceptable Character ' c '".
[[noreturn]] void FailOnCharacter(Error error, char c, WindowRef control);
// The same for a character of several UTF-8 bytes.
[[noreturn]] void FailOnCharacter(Error error, std::string_view character,
                                  WindowRef control);

// Error 1 at `control`, captioned "Unacceptable Character ' X '", for the
// first character a folder's or registry section's name cannot hold
// (" * / : < > ? | and control characters), then for ";".
void CheckNameCharacters(const std::string& name, WindowRef control);

// The confirm checks, in order. `fields` holds the texts as entered; the
// title is trimmed first (also when a check fails, so the dialog can show
// it). On success the two folders lose one final "/", and for New Project
// the backup folder becomes the main backup folder + "/" + title. A failed
// check throws CExcp with the field's control and, for error 1, the caption
// "Unacceptable Character ' X '". Errors: 0 empty title, 1 a character a
// title cannot hold, 44 a title of "." or "..", 43 a title already listed
// (any letter case), 36 a backup folder already in use, 2 and 3 a folder
// that does not exist, 25 a network path, 4 the same folder twice, 45 one
// folder inside the other.
void ConfirmProjectFields(ProjectDialogKind kind, ProjectFields& fields,
                          const CProjectList& list,
                          const ProjectFieldControls& controls);

}  // namespace ostrel
