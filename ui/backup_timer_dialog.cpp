// The dialog mirrors CBackupTimerOptions into its boxes after every click,
// so what they show is what the model (and so the file) holds, also when a
// write was refused.
#include "ui/backup_timer_dialog.h"

#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/backup_timer_dialog_template.h"
#include "ui/window_ref.h"
#include "ui/wx_text.h"

namespace ostrel {
namespace {

namespace id = timer_id;

// The status text's large letters: 14 x 40 pixels where the dialog's font
// measured 8 points at 96 dots an inch, in tenths of dialog units so that
// they grow with the desktop's font like the rest of the dialog.
constexpr int kStatusTenthsWide = 93, kStatusTenthsHigh = 246;

// The interval row as the template draws it, in dialog units: its right
// end, its line and height, and the gaps between a field and its up-down
// buttons and between the hours' pair and the minutes'.
constexpr int kRowRight = 216, kRowY = 97, kRowHeight = 14;
constexpr int kFieldToButtonsGap = 1, kPairGap = 6;

// What a started timer locks: the options and the interval.
constexpr int kLockedWhileStarted[] = {
    id::kNoInterruption, id::kInfinity,    id::kShutdown,  id::kFieldsLabel,
    id::kMinutesSpin,    id::kMinutesEdit, id::kHoursSpin, id::kHoursEdit,
};

struct Tip {
  int id;
  const char* text;
};
constexpr Tip kTips[] = {
    {id::kNoInterruption,
     "Do not perform \"Timer Backup\" if the previous one has not finished "
     "yet."},
    {id::kInfinity,
     "Infinity Operation until you stop it or close the program."},
    {id::kShutdown, "Shutdown the system after backup."},
    {id::kStartOrDisable, "Start/Disable timer service."},
    {id::kMinutesEdit,
     "Set minute number , 0 --> 59\nIf Minutes = 0 and Hours = 0 time will be "
     "30 seconds"},
    {id::kHoursEdit,
     "Set Hour number , 0 --> 595\nIf Minutes = 0 and Hours = 0   time will "
     "be 30 seconds"},
};

}  // namespace

CBackupTimerDlg::CBackupTimerDlg(wxWindow* parent, Ui& ui,
                                 const std::string& backupFolder,
                                 CProjectTimerControl& timer)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               TemplateDialogStyle(BackupTimerDialogTemplate())),
      m_options({ui, ToRef(this), m_progress}, CProjectSettings(backupFolder)),
      m_timer(timer),
      m_bStarted(timer.IsStarted()) {
  BuildDialogControls(this, BackupTimerDialogTemplate());
  PlaceIntervalRow();
  MakeStatusFont();
  for (const Tip& tip : kTips)
    m_balloon.AddTool(FindWindow(tip.id), FromUtf8(tip.text));
  // The spin of minutes reaches 60 so that its top step shows as 59 too.
  wxStaticCast(FindWindow(id::kHoursSpin), wxSpinButton)
      ->SetRange(0, kTimerHoursLimit);
  wxStaticCast(FindWindow(id::kMinutesSpin), wxSpinButton)
      ->SetRange(0, kTimerMinutesLimit + 1);
  auto* hours = wxStaticCast(FindWindow(id::kHoursEdit), wxTextCtrl);
  auto* minutes = wxStaticCast(FindWindow(id::kMinutesEdit), wxTextCtrl);
  hours->SetMaxLength(kTimerHoursDigits);
  minutes->SetMaxLength(kTimerMinutesDigits);
  hours->ChangeValue("0");
  minutes->ChangeValue("0");
  ShowState();
  BindControls();
  CentreOnParent();
}

// Right to left from the template's right end of the row: each field keeps
// its template width with its buttons close beside it, and the two pairs
// keep the template's gap between them. The row is vertically centred on
// the fields' template line.
void CBackupTimerDlg::PlaceIntervalRow() {
  const int near = TemplateSize(this, kFieldToButtonsGap, 0).x;
  const int apart = TemplateSize(this, kPairGap, 0).x;
  const int centreY = TemplatePosition(this, 0, kRowY).y +
                      TemplateSize(this, 0, kRowHeight).y / 2;
  int right = TemplatePosition(this, kRowRight, 0).x;
  const auto placeLeftOf = [&](int control, int gapBefore) {
    wxWindow* window = FindWindow(control);
    const wxSize size = window->GetSize();
    right -= size.x;
    window->Move(right, centreY - size.y / 2);
    right -= gapBefore;
    return window->GetPosition().x;
  };
  placeLeftOf(id::kMinutesSpin, near);
  const int minutesX = placeLeftOf(id::kMinutesEdit, apart);
  placeLeftOf(id::kHoursSpin, near);
  const int hoursX = placeLeftOf(id::kHoursEdit, 0);
  // The label's two words stand over the two fields: "Hours", then
  // blanks up to the minutes field, then "Minutes".
  auto* label = wxStaticCast(FindWindow(id::kFieldsLabel), wxStaticText);
  wxString text = "Hours";
  while (label->GetTextExtent(text).x < minutesX - hoursX) text += " ";
  text += "Minutes";
  label->SetLabel(text);
  label->SetSize(hoursX, label->GetPosition().y, label->GetTextExtent(text).x,
                 label->GetSize().y);
}

void CBackupTimerDlg::MakeStatusFont() {
  wxFont large = GetFont();
  large.SetPixelSize(
      ConvertDialogToPixels(wxSize(kStatusTenthsWide, kStatusTenthsHigh)) / 10);
  FindWindow(id::kStatus)->SetFont(large);
}

void CBackupTimerDlg::BindControls() {
  // Shutdown's companions are stored as the dialog comes up, so an error
  // box about them shows over it.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    m_options.Open();
    ShowState();
    event.Skip();
  });
  BindBox(id::kNoInterruption, &TimerOptions::noInterruption,
          &CBackupTimerOptions::ToggleNoInterruption);
  BindBox(id::kInfinity, &TimerOptions::infinity,
          &CBackupTimerOptions::ToggleInfinity);
  BindBox(id::kShutdown, &TimerOptions::shutdown,
          &CBackupTimerOptions::ToggleShutdown);
  BindField(id::kHoursEdit, id::kHoursSpin, kTimerHoursLimit);
  BindField(id::kMinutesEdit, id::kMinutesSpin, kTimerMinutesLimit);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { StartOrDisable(); },
      id::kStartOrDisable);
  // GTK's windows know no Escape of their own: it closes as the close box
  // does, starting nothing.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    event.Skip();
  });
}

void CBackupTimerDlg::BindBox(int box, bool TimerOptions::*option,
                              void (CBackupTimerOptions::*toggle)()) {
  Bind(
      wxEVT_CHECKBOX,
      [this, box, option, toggle](wxCommandEvent&) {
        if (wxStaticCast(FindWindow(box), wxCheckBox)->GetValue() !=
            m_options.Options().*option)
          (m_options.*toggle)();
        ShowState();
      },
      box);
}

void CBackupTimerDlg::BindField(int edit, int spin, int limit) {
  auto* field = wxStaticCast(FindWindow(edit), wxTextCtrl);
  auto* buttons = wxStaticCast(FindWindow(spin), wxSpinButton);
  Bind(
      wxEVT_TEXT,
      [field, buttons, limit](wxCommandEvent&) {
        const std::string typed = Utf8(field->GetValue());
        const std::string shown = CorrectedTimerField(typed, limit);
        if (shown != typed) {
          field->ChangeValue(FromUtf8(shown));
          field->SetInsertionPointEnd();
        }
        buttons->SetValue(TimerFieldValue(shown, limit));
      },
      edit);
  // The buttons step the field; its own handler then cuts a step past the
  // limit back.
  Bind(
      wxEVT_SPIN,
      [field](wxSpinEvent& event) {
        field->SetValue(wxString::Format("%d", event.GetPosition()));
      },
      spin);
}

void CBackupTimerDlg::ShowState() {
  const TimerOptions& stored = m_options.Options();
  wxStaticCast(FindWindow(id::kNoInterruption), wxCheckBox)
      ->SetValue(stored.noInterruption);
  wxStaticCast(FindWindow(id::kInfinity), wxCheckBox)
      ->SetValue(stored.infinity);
  wxStaticCast(FindWindow(id::kShutdown), wxCheckBox)
      ->SetValue(stored.shutdown);
  for (int control : kLockedWhileStarted)
    FindWindow(control)->Enable(!m_bStarted);
  if (!m_bStarted) {
    FindWindow(id::kNoInterruption)->Enable(m_options.NoInterruptionEnabled());
    FindWindow(id::kInfinity)->Enable(m_options.InfinityEnabled());
  }
  FindWindow(id::kStatus)->SetLabel(m_bStarted ? "Started" : "Disabled");
  FindWindow(id::kStartOrDisable)->SetLabel(m_bStarted ? "Disable" : "Start");
}

int CBackupTimerDlg::FieldValue(int edit, int limit) const {
  return TimerFieldValue(
      Utf8(wxStaticCast(FindWindow(edit), wxTextCtrl)->GetValue()), limit);
}

void CBackupTimerDlg::StartOrDisable() {
  if (m_bStarted) {
    m_timer.Disable();
    m_bStarted = false;
    ShowState();
    return;
  }
  if (!m_timer.Start(FieldValue(id::kHoursEdit, kTimerHoursLimit),
                     FieldValue(id::kMinutesEdit, kTimerMinutesLimit),
                     m_options.Options().infinity))
    return;
  m_bStarted = true;
  ShowState();
  EndModal(wxID_OK);
}

}  // namespace ostrel
