// CBackupTimerDlg: the Backup Timer dialog of the active project. It sets
// the project's three timer options and starts or stops its timer, which it
// reaches through CProjectTimerControl.
//
// - The options are stored as they are clicked (CBackupTimerOptions); a
//   write that does not land shows error 50 and the boxes show the file.
// - The dialog opens "Started" with the button reading "Disable" when the
//   project's timer runs, however it was started; the options and the
//   interval are then locked. Otherwise it opens "Disabled" and "Start",
//   with both fields at 0.
// - Start hands the hours, the minutes (an emptied field is 0) and
//   Infinity to the control, shows "Started", locks, and closes the dialog:
//   ShowModal gives wxID_OK. The interval's own rules (the shortest one,
//   its text in the timers' list) are the scheduler's. When the control
//   starts nothing, the dialog stays open as it was, never "Started".
// - Disable stops the timer and unlocks; the dialog stays open. Closed any
//   other way, ShowModal gives wxID_CANCEL.
//
// GUI thread only. The caller destroys it after ShowModal has returned.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "commands/backup_timer_options.h"
#include "core/silent_progress.h"
#include "core/ui.h"
#include "ui/balloon.h"

class wxSpinButton;
class wxTextCtrl;

namespace ostrel {

// The running timer of one project, as the dialog sees it.
class CProjectTimerControl {
 public:
  virtual ~CProjectTimerControl() = default;
  // Whether the project has a timer now.
  virtual bool IsStarted() const = 0;
  // Starts the project's timer: every `hours` h `minutes` min when
  // `repeating`, else once after that time. The values are within the
  // fields' limits (0 to 595 and 0 to 59) and may both be 0. False when no
  // timer was started (the project is no longer listed, or has one).
  virtual bool Start(int hours, int minutes, bool repeating) = 0;
  // Stops the project's timer; nothing when it has none.
  virtual void Disable() = 0;
};

class CBackupTimerDlg : public wxDialog {
 public:
  // The project whose settings file lies in `backupFolder`, and its timer.
  CBackupTimerDlg(wxWindow* parent, Ui& ui, const std::string& backupFolder,
                  CProjectTimerControl& timer);

 private:
  // GTK draws up-down buttons side by side, far wider than the template's
  // arrows: the fields, their buttons and the label over them are placed
  // again by the buttons' real width.
  void PlaceIntervalRow();
  void MakeStatusFont();
  void BindControls();
  // One box's click: `toggle` runs only when the box now differs from its
  // `option`, and the boxes then show the model whatever it stored.
  void BindBox(int box, bool TimerOptions::*option,
               void (CBackupTimerOptions::*toggle)());
  // A field and its up-down buttons, kept in step, cut back to `limit`.
  void BindField(int edit, int spin, int limit);
  // Boxes, their enabled states, the status and the button, from the
  // model and m_bStarted.
  void ShowState();
  void StartOrDisable();
  int FieldValue(int edit, int limit) const;

  CSilentProgress m_progress;
  CBackupTimerOptions m_options;
  CProjectTimerControl& m_timer;
  bool m_bStarted;
  CBalloon m_balloon;
};

}  // namespace ostrel
