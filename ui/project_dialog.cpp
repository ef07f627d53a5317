#include "ui/project_dialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <utility>

#include "core/excp.h"
#include "ui/project_dialog_template.h"
#include "ui/window_ref.h"

namespace ostrel {
namespace {

namespace id = project_id;

constexpr const char* kProjectPrompt = "Please select project folder:";

}  // namespace

CProjectDlg::CProjectDlg(wxWindow* parent, Ui& ui, const CProjectList& list,
                         ProjectDialogKind kind, std::string backupPrompt)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(ProjectDialogTemplate())),
      m_ui(ui),
      m_list(list),
      m_kind(kind),
      m_backupPrompt(std::move(backupPrompt)) {
  BuildDialogControls(this, ProjectDialogTemplate());
  m_errorTip.emplace(this, ui);
  // Cancel, Escape and the close box all come to button 2, which ends the
  // dialog with wxID_CANCEL. OK has a handler of its own: only a passed
  // check may end the dialog.
  SetEscapeId(id::kCancel);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseProject(); },
      id::kBrowseProject);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseBackup(); },
      id::kBrowseBackup);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnConfirm(); }, id::kConfirm);
  Field(id::kTitle)->SetFocus();
  CentreOnParent();
}

wxTextCtrl* CProjectDlg::Field(int id) const {
  return static_cast<wxTextCtrl*>(FindWindow(id));
}

void CProjectDlg::BrowseInto(wxTextCtrl* field, const std::string& prompt) {
  const std::optional<std::string> picked =
      m_ui.PickFolder(ToRef(this), prompt, field->GetValue().utf8_string());
  if (picked) field->SetValue(wxString::FromUTF8(*picked));
}

void CProjectDlg::OnBrowseProject() {
  BrowseInto(Field(id::kProjectPath), kProjectPrompt);
}

void CProjectDlg::OnBrowseBackup() {
  BrowseInto(Field(id::kBackupPath), m_backupPrompt);
}

void CProjectDlg::OnConfirm() {
  wxTextCtrl* title = Field(id::kTitle);
  wxTextCtrl* project = Field(id::kProjectPath);
  wxTextCtrl* backup = Field(id::kBackupPath);
  ProjectFields fields{title->GetValue().utf8_string(),
                       project->GetValue().utf8_string(),
                       backup->GetValue().utf8_string()};
  try {
    ConfirmProjectFields(m_kind, fields, m_list,
                         {ToRef(title), ToRef(project), ToRef(backup)});
  } catch (CExcp& e) {
    // The person sees the title as it will be taken, beside the error.
    title->ChangeValue(wxString::FromUTF8(fields.title));
    // The character checks caption their own balloons; every other entry
    // has a caption of its own in the table.
    m_errorTip->Show(e, std::string());
    return;
  }
  title->ChangeValue(wxString::FromUTF8(fields.title));
  m_confirmed = fields;
  EndModal(wxID_OK);
}

CNewDlg::CNewDlg(wxWindow* parent, Ui& ui, const CProjectList& list,
                 const std::string& mainBackupFolder)
    : CProjectDlg(parent, ui, list, ProjectDialogKind::NewProject,
                  "Please select main backup folder:") {
  Field(project_id::kBackupPath)
      ->ChangeValue(wxString::FromUTF8(mainBackupFolder));
}

CAddExisProjDlg::CAddExisProjDlg(wxWindow* parent, Ui& ui,
                                 const CProjectList& list)
    : CProjectDlg(parent, ui, list, ProjectDialogKind::AddExisting,
                  "Please backup folder:") {
  SetTitle("Add Existing Project");
  FindWindow(project_id::kConfirm)->SetLabel("Add");
}

}  // namespace ostrel
