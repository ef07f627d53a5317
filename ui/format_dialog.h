// CBakFormatDlg: the Backup Format dialog over a project's
// "backupSettings.ini": the storage format, the name its versions carry
// and the time elements of their operation time.
//
// - A format button switches at once, on a worker owned by the dialog
//   (SwitchFormat, with the dialog's own progress window); one switch runs
//   at a time, and at its end the buttons show the stored format again.
// - While a switch runs the dialog does not close: the close box, Escape
//   and OK are refused without a word, since the progress window already
//   shows what runs and the worker still uses the dialog.
// - The name and time elements are stored by OK only. ShowModal gives
//   wxID_OK once they are stored, and wxID_CANCEL when the dialog was
//   closed (nothing of them stored; a switch made stays made). A name
//   check that fails shows a balloon at the name; a write that does not
//   land shows error 50. The dialog stays open in both cases.
//
// GUI thread only. The caller destroys it after ShowModal has returned.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <thread>

#include "commands/active_project_state.h"
#include "commands/format_dialog_rules.h"
#include "core/ui.h"
#include "ui/balloon.h"
#include "ui/dialog_error_tip.h"
#include "ui/progress_dlg.h"

class wxComboBox;
class wxCommandEvent;

namespace ostrel {

class CBakFormatDlg : public wxDialog {
 public:
  CBakFormatDlg(wxWindow* parent, Ui& ui, CActiveProjectState& active,
                const ProjectDialogTarget& target);
  ~CBakFormatDlg() override;

  // Whether a format switch runs now.
  bool Switching() const { return m_switchThread.joinable(); }
  // The switch's progress window, which tests watch.
  CProgressDlg& SwitchProgress() { return m_progress; }

 private:
  // Opens with what one read of the settings file found.
  CBakFormatDlg(wxWindow* parent, Ui& ui, CActiveProjectState& active,
                const ProjectDialogTarget& target,
                const CSettingsSnapshot& stored);

  void ShowStored(const CSettingsSnapshot& stored);
  void BindControls();
  // The buttons from the stored format; an unknown one leaves them as
  // they are.
  void ShowFormat(const std::string& format);
  // The combos from m_time, one or all.
  void ShowTimeList(int list);
  void ShowTimeLists();
  void ShowPreview();
  wxComboBox* TimeCombo(int list) const;

  void StartSwitch(const std::string& format);
  void EndSwitch();
  void Confirm();

  Ui& m_ui;
  CActiveProjectState& m_active;
  const ProjectDialogTarget m_target;
  const CProjectSettings m_settings;
  CTimeElements m_time;
  CBalloon m_balloon;
  std::unique_ptr<CDialogErrorTip> m_errorTip;
  CProgressDlg m_progress;
  // False once the dialog goes; read by the switch's end, on the GUI
  // thread.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // The running switch; joinable from its click until its end has been
  // handled here. Declared last: it ends before what it uses goes.
  std::thread m_switchThread;
};

}  // namespace ostrel
