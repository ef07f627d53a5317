// CCommandDlg: the Get Command dialog of one project. It shows the shell
// lines that back the project up by number and by folder, each with a Copy
// button, and below them the same two lines for a build system (Shell,
// CMake or Makefile, chosen in its drop-down list; Shell first).
//
// - The lines name `program`, by default the running executable's real
//   path, and are composed by ComposeCommandLines.
// - A Copy button puts its line's exact text (UTF-8) on the clipboard and
//   closes the dialog as OK. When the clipboard cannot be opened nothing is
//   copied and the dialog stays open, so the person can press it again.
// - OK and Escape close it; it has no close box.
//
// Run it modally over its parent. GUI thread only; the caller destroys it
// after ShowModal has returned.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "commands/get_command.h"

namespace ostrel {

class CCommandDlg : public wxDialog {
 public:
  // The project numbered `numberText` ("07", as the list's "#" column shows
  // it) whose folder is `projectFolder`; `title` goes into the caption.
  CCommandDlg(wxWindow* parent, const std::string& numberText,
              const std::string& projectFolder, const std::string& title,
              const std::string& program = ProgramPath());

  // The path the lines name by default: the command program of the running
  // program's installation, or the running program itself.
  static std::string ProgramPath();

 private:
  void BindControls();
  // The build system's lines in the chosen form.
  void ShowForm();
  // Copies the text of edit `line` and closes as OK, or stays open.
  void CopyAndClose(int line);

  std::string m_strNumber;
  std::string m_strFolder;
  std::string m_strProgram;
};

}  // namespace ostrel
