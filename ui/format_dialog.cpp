// The dialog mirrors CTimeElements into its three combos: each rule
// rebuilds a list whole, and the combo is refilled from it, so what a list
// offers is always what the rule says.
#include "ui/format_dialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <ctime>

#include "commands/format_switch.h"
#include "core/excp.h"
#include "ui/format_dialog_template.h"
#include "ui/gui_thread.h"
#include "ui/window_ref.h"
#include "ui/wx_text.h"

namespace ostrel {
namespace {

namespace id = format_id;

constexpr int kTimeLists[CTimeElements::kListCount] = {
    id::kFirstTime, id::kSecondTime, id::kThirdTime};

struct FormatButton {
  int id;
  const char* format;
};
constexpr FormatButton kFormatButtons[] = {
    {id::kFolders, "Folders"},
    {id::kSevenZip, "7-Zip"},
    {id::kWinRar, "WinRAR"},
};

struct Tip {
  int id;
  const char* text;
};
constexpr Tip kTips[] = {
    {id::kName,
     "Change backup's container name.\nYou can change it any time to change "
     "the name of the backup version."},
    {id::kUsa, "Change date format:\nFrom: dd/mm/yyyy  To:  mm/dd/yyyy"},
    {id::kRest, "Rest to default time format."},
    {id::kTest, "Test time format changes with out save."},
};

}  // namespace

CBakFormatDlg::CBakFormatDlg(wxWindow* parent, Ui& ui,
                             CActiveProjectState& active,
                             const ProjectDialogTarget& target)
    : CBakFormatDlg(parent, ui, active, target,
                    CProjectSettings(target.backupFolder).Load()) {}

CBakFormatDlg::CBakFormatDlg(wxWindow* parent, Ui& ui,
                             CActiveProjectState& active,
                             const ProjectDialogTarget& target,
                             const CSettingsSnapshot& stored)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(FormatDialogTemplate())),
      m_ui(ui),
      m_active(active),
      m_target(target),
      m_settings(target.backupFolder),
      m_time(stored.Time()),
      m_progress(this) {
  BuildDialogControls(this, FormatDialogTemplate());
  m_errorTip = std::make_unique<CDialogErrorTip>(this, m_ui);

  ShowStored(stored);
  BindControls();
  CentreOnParent();
}

// As the dialog opens: the stored format, name and time elements, the
// tips, and the preview of the stored time format.
void CBakFormatDlg::ShowStored(const CSettingsSnapshot& stored) {
  ShowFormat(stored.FormatName());
  wxStaticCast(FindWindow(id::kName), wxTextCtrl)
      ->ChangeValue(
          FromUtf8(OfferedBackupName(stored.BackupName(), m_target.title)));
  wxStaticCast(FindWindow(id::kUsa), wxToggleButton)->SetValue(m_time.Usa());
  ShowTimeLists();
  for (const Tip& tip : kTips)
    m_balloon.AddTool(FindWindow(tip.id), FromUtf8(tip.text));
  ShowPreview();
}

void CBakFormatDlg::BindControls() {
  for (const FormatButton& button : kFormatButtons) {
    Bind(
        wxEVT_RADIOBUTTON,
        [this, format = std::string(button.format)](wxCommandEvent&) {
          StartSwitch(format);
        },
        button.id);
  }
  for (int list = 0; list < CTimeElements::kListCount; ++list) {
    // Refilled as the person opens it, against the other two as they are.
    Bind(
        wxEVT_COMBOBOX_DROPDOWN,
        [this, list](wxCommandEvent&) {
          m_time.DropDown(list);
          ShowTimeList(list);
        },
        kTimeLists[list]);
    Bind(
        wxEVT_COMBOBOX,
        [this, list](wxCommandEvent&) {
          m_time.Choose(list, TimeCombo(list)->GetSelection());
        },
        kTimeLists[list]);
  }
  // The box toggles itself; the elements follow it. The preview waits for
  // the next Test.
  Bind(
      wxEVT_TOGGLEBUTTON,
      [this](wxCommandEvent&) {
        if (wxStaticCast(FindWindow(id::kUsa), wxToggleButton)->GetValue() !=
            m_time.Usa())
          m_time.ToggleUsa();
      },
      id::kUsa);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        m_time.Rest();
        wxStaticCast(FindWindow(id::kUsa), wxToggleButton)->SetValue(false);
        ShowTimeLists();
      },
      id::kRest);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { ShowPreview(); }, id::kTest);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); }, id::kOk);
  // GTK's windows know no Escape of their own: it closes as the close box
  // does, through the same refusal.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // The worker still uses the dialog and its progress window.
    if (Switching() && event.CanVeto()) {
      event.Veto();
      return;
    }
    event.Skip();
  });
}

CBakFormatDlg::~CBakFormatDlg() {
  *m_alive = false;
  // Closing is refused while a switch runs, so one still running here is
  // only ending.
  if (m_switchThread.joinable()) m_switchThread.join();
}

wxComboBox* CBakFormatDlg::TimeCombo(int list) const {
  return wxStaticCast(FindWindow(kTimeLists[list]), wxComboBox);
}

void CBakFormatDlg::ShowFormat(const std::string& format) {
  for (const FormatButton& button : kFormatButtons) {
    if (format == button.format) {
      wxStaticCast(FindWindow(button.id), wxRadioButton)->SetValue(true);
      return;
    }
  }
}

void CBakFormatDlg::ShowTimeList(int list) {
  const TimeElementList& elements = m_time.List(list);
  wxComboBox* combo = TimeCombo(list);
  combo->Clear();
  for (const std::string& item : elements.items) combo->Append(FromUtf8(item));
  combo->SetSelection(elements.selected < 0 ? wxNOT_FOUND : elements.selected);
}

void CBakFormatDlg::ShowTimeLists() {
  for (int list = 0; list < CTimeElements::kListCount; ++list)
    ShowTimeList(list);
}

void CBakFormatDlg::ShowPreview() {
  wxStaticCast(FindWindow(id::kPreview), wxStaticText)
      ->SetLabel(FromUtf8(m_time.Preview(std::time(nullptr))));
}

void CBakFormatDlg::StartSwitch(const std::string& format) {
  // The clicked button stays selected until the running switch ends.
  if (Switching()) return;
  m_switchThread = std::thread([this, format, alive = m_alive] {
    // Shows its own errors; the buttons then tell what is stored.
    SwitchFormat({m_ui, ToRef(this), m_progress}, m_target, m_active, format);
    PostToGuiThread([this, alive] {
      if (*alive) EndSwitch();
    });
  });
}

void CBakFormatDlg::EndSwitch() {
  m_switchThread.join();
  ShowFormat(m_settings.Load().FormatName());
}

void CBakFormatDlg::Confirm() {
  if (Switching()) return;
  auto* edit = wxStaticCast(FindWindow(id::kName), wxTextCtrl);
  std::string name(edit->GetValue().utf8_str());
  try {
    if (!ConfirmBackupFormat(m_settings, name, m_time, ToRef(edit)))
      throw CExcp(Error::SettingsNotWritten);
  } catch (CExcp& e) {
    // The name shows trimmed also when it was refused.
    edit->ChangeValue(FromUtf8(name));
    m_errorTip->Show(e, "Backup Format");
    return;
  }
  edit->ChangeValue(FromUtf8(name));
  EndModal(wxID_OK);
}

}  // namespace ostrel
