// The main window's configuration dialogs: the two that put a project into
// the list, and the two over a project's settings files, which any command
// (New Project, a repair, Change Format, View Report) opens through m_ui.
#include <wx/button.h>
#include <wx/panel.h>

#include "commands/project_commands.h"
#include "projects/project_registry.h"
#include "ui/exclusion_dialog.h"
#include "ui/format_dialog.h"
#include "ui/main_window_template.h"
#include "ui/ostrel_dlg.h"
#include "ui/project_dialog.h"
#include "ui/window_ref.h"

namespace ostrel {

// The dialog goes before the project is made: the two settings dialogs that
// follow open over the main window alone.
void COstrelDlg::OnNewProject(wxCommandEvent&) {
  ProjectFields confirmed;
  {
    CNewDlg dialog(this, m_ui, m_model.m_list,
                   m_model.m_pRegistry->ReadString(kRegistrySection,
                                                   kRegistryMainBackupKey));
    if (dialog.ShowModal() != wxID_OK) return;
    confirmed = dialog.Confirmed();
  }
  NewProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, confirmed);
}

void COstrelDlg::OnAddExistingProject(wxCommandEvent&) {
  ProjectFields confirmed;
  {
    CAddExisProjDlg dialog(this, m_ui, m_model.m_list);
    if (dialog.ShowModal() != wxID_OK) return;
    confirmed = dialog.Confirmed();
  }
  AddExistingProject(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                     m_model.m_active, confirmed);
}

void COstrelDlg::OnExclusionDialog(wxCommandEvent&) {
  const ActiveProject active = m_model.m_active.Project();
  m_ui.RunProjectDialog(ToRef(this), ProjectDialog::BackupExclusion,
                        {active.m_strTitle, active.m_strBackupPath});
}

bool COstrelDlg::RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                                  const ProjectDialogTarget& target) {
  wxWindow* parent = owner != nullptr ? FromRef(owner) : this;
  switch (dialog) {
    case ProjectDialog::BackupFormat: {
      CBakFormatDlg format(parent, m_ui, m_model.m_active, target);
      return format.ShowModal() == wxID_OK;
    }
    case ProjectDialog::BackupExclusion: {
      CExclusionsTabsDlg exclusions(parent, m_ui, target,
                                    m_model.m_strExclusionLines);
      if (exclusions.ShowModal() != wxID_OK) return false;
      ShowBackupAsNextStep();
      return true;
    }
    default:
      return false;  // the Restore dialog is not part of this window yet
  }
}

void COstrelDlg::ShowBackupAsNextStep() {
  static_cast<wxButton*>(m_panel->FindWindow(main_id::kBackup))->SetDefault();
}

}  // namespace ostrel
