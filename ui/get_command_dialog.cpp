// The clipboard gets the text as UTF-8, so a folder with any character
// pastes as it is shown; wx flushes it to the desktop's clipboard manager,
// so it can still be pasted after the program has ended.
#include "ui/get_command_dialog.h"

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

#include "ostrel_generated/program_layout.h"
#include "platform/companion_program.h"
#include "platform/user_paths.h"
#include "ui/get_command_dialog_template.h"
#include "ui/wx_text.h"

namespace ostrel {
namespace {

namespace id = get_command_id;

struct FormEntry {
  CommandForm form;
  const char* name;
};
constexpr FormEntry kForms[] = {
    {CommandForm::Shell, "Shell"},
    {CommandForm::CMake, "CMake"},
    {CommandForm::Makefile, "Makefile"},
};

bool PutOnClipboard(const wxString& text) {
  wxClipboardLocker open;
  if (!open) return false;
  if (!wxTheClipboard->SetData(new wxTextDataObject(text))) return false;
  // No clipboard manager is no failure: the text stays ours until then.
  wxTheClipboard->Flush();
  return true;
}

wxString Caption(const std::string& title) {
  const wxString caption = FromUtf8(GetCommandDialogTemplate().caption);
  return title.empty() ? caption : caption + " - " + FromUtf8(title);
}

}  // namespace

// The window runs in a program of its own; the lines name the command
// program beside it, the one a build system runs.
std::string CCommandDlg::ProgramPath() {
  const std::string command = platform::FindCompanionProgram(
      kCommandProgramName, kCommandProgramFolder);
  return command.empty() ? platform::ExecutablePath() : command;
}

CCommandDlg::CCommandDlg(wxWindow* parent, const std::string& numberText,
                         const std::string& projectFolder,
                         const std::string& title, const std::string& program)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(GetCommandDialogTemplate())),
      m_strNumber(numberText),
      m_strFolder(projectFolder),
      m_strProgram(program) {
  BuildDialogControls(this, GetCommandDialogTemplate());
  // The template gives its own caption; the project's title tells the
  // dialogs of several selected projects apart.
  SetTitle(Caption(title));
  const CommandLines shell = ComposeCommandLines(
      m_strProgram, m_strNumber, m_strFolder, CommandForm::Shell);
  wxStaticCast(FindWindow(id::kByNumber), wxTextCtrl)
      ->ChangeValue(FromUtf8(shell.byNumber));
  wxStaticCast(FindWindow(id::kByPath), wxTextCtrl)
      ->ChangeValue(FromUtf8(shell.byPath));
  auto* forms = wxStaticCast(FindWindow(id::kForm), wxChoice);
  for (const FormEntry& entry : kForms) forms->Append(entry.name);
  forms->SetSelection(0);
  ShowForm();
  BindControls();
  CentreOnParent();
}

void CCommandDlg::BindControls() {
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { ShowForm(); }, id::kForm);
  const std::pair<int, int> copies[] = {
      {id::kCopyByNumber, id::kByNumber},
      {id::kCopyByPath, id::kByPath},
      {id::kCopyFormByNumber, id::kFormByNumber},
      {id::kCopyFormByPath, id::kFormByPath},
  };
  for (const auto& [button, line] : copies) {
    Bind(
        wxEVT_BUTTON, [this, line](wxCommandEvent&) { CopyAndClose(line); },
        button);
  }
  // GTK's windows know no Escape of their own, and there is no Cancel
  // button for wx to press: it closes as OK does.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      EndModal(wxID_OK);
      return;
    }
    event.Skip();
  });
}

void CCommandDlg::ShowForm() {
  const int chosen =
      wxStaticCast(FindWindow(id::kForm), wxChoice)->GetSelection();
  const CommandForm form = chosen >= 0 && chosen < int(std::size(kForms))
                               ? kForms[chosen].form
                               : CommandForm::Shell;
  const CommandLines lines =
      ComposeCommandLines(m_strProgram, m_strNumber, m_strFolder, form);
  wxStaticCast(FindWindow(id::kFormByNumber), wxTextCtrl)
      ->ChangeValue(FromUtf8(lines.byNumber));
  wxStaticCast(FindWindow(id::kFormByPath), wxTextCtrl)
      ->ChangeValue(FromUtf8(lines.byPath));
}

void CCommandDlg::CopyAndClose(int line) {
  if (PutOnClipboard(wxStaticCast(FindWindow(line), wxTextCtrl)->GetValue()))
    EndModal(wxID_OK);
}

}  // namespace ostrel
