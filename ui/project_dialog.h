// The New Project and Add Existing Project dialogs: a title, a project
// folder and a backup folder, each folder with a Browse button, checked by
// ConfirmProjectFields when OK (Add) is pressed.
//
// A failed check shows its error as a balloon at the field (or a box) and
// keeps the dialog open with the fields as entered, the title trimmed.
// Cancel, Escape and the close box end the dialog with wxID_CANCEL and leave
// nothing behind; a passed check ends it with wxID_OK, and Confirmed() then
// gives what the main window registers. Nothing is written by the dialog.
// GUI thread only.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>

#include "core/ui.h"
#include "projects/project_fields.h"
#include "projects/project_list.h"
#include "ui/dialog_error_tip.h"

class wxTextCtrl;

namespace ostrel {

class CProjectDlg : public wxDialog {
 public:
  // The title, project folder and backup folder as ConfirmProjectFields
  // left them (no final "/"; for New Project the new backup folder). Valid
  // after ShowModal() returned wxID_OK.
  ProjectFields Confirmed() const { return m_confirmed; }

 protected:
  // `backupPrompt` is the backup Browse's prompt, which names what the
  // backup field holds for this kind of dialog.
  CProjectDlg(wxWindow* parent, Ui& ui, const CProjectList& list,
              ProjectDialogKind kind, std::string backupPrompt);

  wxTextCtrl* Field(int id) const;

 private:
  void OnBrowseProject();
  void OnBrowseBackup();
  void OnConfirm();
  // Opens the folder picker at the folder `field` names; a pick replaces
  // the field's text.
  void BrowseInto(wxTextCtrl* field, const std::string& prompt);

  Ui& m_ui;
  const CProjectList& m_list;
  const ProjectDialogKind m_kind;
  const std::string m_backupPrompt;
  ProjectFields m_confirmed;
  // Made once the controls exist, so it watches them all for clicks.
  std::optional<CDialogErrorTip> m_errorTip;
};

// New Project: the backup field holds the main backup folder, prefilled with
// the one the last new project used; the project's own backup folder is made
// in it, named by the title.
class CNewDlg : public CProjectDlg {
 public:
  CNewDlg(wxWindow* parent, Ui& ui, const CProjectList& list,
          const std::string& mainBackupFolder);
};

// Add Existing Project: the backup field holds the project's existing backup
// folder, used as entered.
class CAddExisProjDlg : public CProjectDlg {
 public:
  CAddExisProjDlg(wxWindow* parent, Ui& ui, const CProjectList& list);
};

}  // namespace ostrel
