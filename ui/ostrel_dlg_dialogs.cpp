// The main window's configuration dialogs: the two that put a project into
// the list, and the two over a project's settings files, which any command
// (New Project, a repair, Change Format, View Report) opens through m_ui.
#include <wx/button.h>
#include <wx/panel.h>

#include "commands/project_commands.h"
#include "commands/quick_restore.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "projects/project_registry.h"
#include "ui/exclusion_dialog.h"
#include "ui/format_dialog.h"
#include "ui/main_window_template.h"
#include "ui/ostrel_dlg.h"
#include "ui/project_dialog.h"
#include "ui/restore_dialog.h"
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

void COstrelDlg::OnRestoreDialog(wxCommandEvent&) {
  try {
    OpenRestoreDialog(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
                      m_model.m_bRestoreOpen);
  } catch (CExcp& e) {
    ShowError(m_ui, ToRef(this), e, "");
  }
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
    case ProjectDialog::Restore:
    case ProjectDialog::HotRestore: {
      // One Restore dialog at a time: another request brings it forward.
      if (m_pRestoreDlg != nullptr) {
        m_pRestoreDlg->Raise();
        return false;
      }
      CRestoreDlg restore(
          parent,
          {m_ui, m_model.m_active, *m_model.m_pRegistry, m_model.m_hotMode},
          dialog == ProjectDialog::HotRestore);
      m_pRestoreDlg = &restore;
      const int result = restore.ShowModal();
      m_pRestoreDlg = nullptr;
      return result == wxID_OK;
    }
  }
  return false;
}

void COstrelDlg::ShowBackupAsNextStep() {
  static_cast<wxButton*>(m_panel->FindWindow(main_id::kBackup))->SetDefault();
}

}  // namespace ostrel
