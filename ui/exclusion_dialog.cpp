// The window only moves values between its controls and the dialog's rules
// (commands/exclusion_dialog_rules.h), which decide and store everything.
#include "ui/exclusion_dialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <optional>

#include "core/excp.h"
#include "ui/dialog_error_tip.h"
#include "ui/exclusion_dialog_templates.h"
#include "ui/exclusion_preset_page.h"
#include "ui/window_ref.h"
#include "ui/wx_text.h"

namespace ostrel {
namespace {

namespace id = exclusion_id;

}  // namespace

CExclusionsTabsDlg::CExclusionsTabsDlg(wxWindow* parent, Ui& ui,
                                       const ProjectDialogTarget& target,
                                       std::string& exclusionLines)
    : wxDialog(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(ExclusionDialogTemplate())),
      m_ui(ui),
      m_target(target),
      m_strExclusionLines(exclusionLines),
      m_values(LoadExclusionDialog(target.backupFolder)) {
  BuildDialogControls(this, ExclusionDialogTemplate());
  auto* report = Find<wxChoice>(id::kReport);
  for (const char* kind : kReportKinds) report->Append(kind);
  AddTips();
  AddPages();
  ShowValues();
  ApplyMode();
  m_errorTip = std::make_unique<CDialogErrorTip>(this, m_ui);

  // Escape is handled here, never turned into a press of OK.
  SetEscapeId(wxID_NONE);
  Bind(
      wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnMode(false); },
      id::kExclude);
  Bind(
      wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { OnMode(true); },
      id::kInclude);
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { OnMaxBackupsChanged(); },
      id::kMaxBackups);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, id::kOk);
  Bind(wxEVT_CLOSE_WINDOW, &CExclusionsTabsDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &CExclusionsTabsDlg::OnCharHook, this);
  CentreOnParent();
}

CExclusionsTabsDlg::~CExclusionsTabsDlg() = default;

template <typename Control>
Control* CExclusionsTabsDlg::Find(int controlId) const {
  return dynamic_cast<Control*>(FindWindow(controlId));
}

void CExclusionsTabsDlg::AddTips() {
  struct Tip {
    int id;
    const char* text;
  };
  static constexpr Tip kTips[] = {
      {id::kExclude, "Switch to Exclude mode."},
      {id::kInclude, "Switch to Include mode."},
      {id::kMaxBackups,
       "Max number of backups, older backups will be overwritten, '0' means "
       "no limit."},
      {id::kLinkUnchanged,
       "Files unchanged since the newest version are hard links to its "
       "files instead of copies: each version still holds the whole "
       "project, in a fraction of the space and time (\"Folders\" format "
       "only).\nA file edited inside a version folder changes in every "
       "version that shares it."},
      {id::kReport, "Chose report type."},
      {id::kViewResult, "View the result of after backup operation."},
      {id::kOnRoot, "Copy just files that on root of the project folder."},
      {id::kFilter,
       "Exclude/Include files that contain any of the following "
       "strings.\n\tE.G : .txt|Dialog|.dat"},
  };
  for (const Tip& tip : kTips)
    m_balloon.AddTool(FindWindow(tip.id), wxString::FromUTF8(tip.text));
}

void CExclusionsTabsDlg::AddPages() {
  m_tabs = Find<wxNotebook>(id::kTabs);
  m_visualStudio = new CExclusionPresetPage(
      m_tabs, VisualStudioPageTemplate(), id::kVisualStudioGroup,
      ExclusionPresets(), m_values.presets);
  m_linux =
      new CExclusionPresetPage(m_tabs, LinuxPageTemplate(), id::kLinuxGroup,
                               LinuxExclusionPresets(), m_values.linuxPresets);
  m_tabs->AddPage(m_visualStudio, "Visual Studio", /*select=*/true);
  m_tabs->AddPage(m_linux, "Linux");
}

void CExclusionsTabsDlg::ShowValues() {
  Find<wxTextCtrl>(id::kMaxBackups)
      ->ChangeValue(wxString::FromUTF8(m_values.maxBackups));
  Find<wxTextCtrl>(id::kFilter)
      ->ChangeValue(wxString::FromUTF8(m_values.filter));
  Find<wxChoice>(id::kReport)->SetSelection(m_values.report);
  Find<wxCheckBox>(id::kOnRoot)->SetValue(m_values.root);
  Find<wxCheckBox>(id::kViewResult)->SetValue(m_values.result);
  Find<wxCheckBox>(id::kLinkUnchanged)->SetValue(m_values.linkUnchanged);
  // Archives are packed whole each time: nothing to link.
  FindWindow(id::kLinkUnchanged)->Enable(m_values.linkApplies);
  m_visualStudio->ShowTexts();
  m_linux->ShowTexts();
}

// The mode and the presets' texts are kept as they change; the rest is
// read from the controls.
void CExclusionsTabsDlg::ReadControls() {
  m_values.maxBackups = Utf8(Find<wxTextCtrl>(id::kMaxBackups)->GetValue());
  m_values.filter = Utf8(Find<wxTextCtrl>(id::kFilter)->GetValue());
  m_values.report =
      ReportKindOfSelection(Find<wxChoice>(id::kReport)->GetSelection());
  m_values.root = Find<wxCheckBox>(id::kOnRoot)->GetValue();
  m_values.result = Find<wxCheckBox>(id::kViewResult)->GetValue();
  m_values.linkUnchanged = Find<wxCheckBox>(id::kLinkUnchanged)->GetValue();
}

void CExclusionsTabsDlg::ApplyMode() {
  const ExclusionModeView view = ViewOfMode(m_values.include);
  Find<wxToggleButton>(id::kInclude)->SetValue(view.includeTicked);
  Find<wxToggleButton>(id::kExclude)->SetValue(!view.includeTicked);
  // Hidden, "On Root" keeps its state, and it is stored as it stands.
  FindWindow(id::kOnRoot)->Show(view.rootShown);
  m_visualStudio->EnablePresets(view.presetsEnabled);
  m_linux->EnablePresets(view.presetsEnabled);
  m_tabs->Enable(view.presetsEnabled);
}

// A press of the mode already shown would untoggle it: the mode is shown
// again either way.
void CExclusionsTabsDlg::OnMode(bool include) {
  m_values.include = include;
  ApplyMode();
}

void CExclusionsTabsDlg::OnMaxBackupsChanged() {
  auto* edit = Find<wxTextCtrl>(id::kMaxBackups);
  const wxString before = edit->GetValue();
  const long caret = edit->GetInsertionPoint();
  std::string typed = Utf8(before);
  std::optional<CExcp> refused;
  try {
    CheckMaxBackups(typed, ToRef(edit));
    // A number now stands in the edit: an earlier complaint is answered.
    if (!typed.empty()) m_errorTip->Close();
  } catch (CExcp& e) {
    refused = e;
  }
  const wxString after = wxString::FromUTF8(typed);
  if (after != before) {
    // The caret stays after what was typed before the removed characters.
    const long removed = static_cast<long>(before.length() - after.length());
    edit->ChangeValue(after);
    edit->SetInsertionPoint(
        std::clamp(caret - removed, 0L, static_cast<long>(after.length())));
  }
  m_values.maxBackups = typed;
  if (refused) m_errorTip->Show(*refused, "");
}

// A refused filter and a save that did not land both keep the dialog open
// with the person's choices, to be corrected or tried again.
void CExclusionsTabsDlg::OnOk() {
  ReadControls();
  bool saved = false;
  try {
    saved = SaveExclusionDialog(m_strExclusionLines, m_target.backupFolder,
                                m_values, ToRef(FindWindow(id::kFilter)));
  } catch (CExcp& e) {
    m_errorTip->Show(e, "");
    return;
  }
  if (!saved) {
    CExcp notWritten(Error::SettingsNotWritten);
    m_errorTip->Show(notWritten, "");
    return;
  }
  ShowValues();
  EndModal(wxID_OK);
}

void CExclusionsTabsDlg::OnClose(wxCloseEvent&) {
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}

void CExclusionsTabsDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  event.Skip();
}

}  // namespace ostrel
