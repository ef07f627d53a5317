// The Backup Exclusion dialog: how a project is backed up. The filter mode
// (exclude what matches, or include only that), the filter's terms, the
// most versions kept, the report kind and its offer after a backup, "On
// Root" (include mode), and, in exclude mode, ready-made presets on two
// pages, "Visual Studio" and "Linux".
//
// - Opens with what the project's "Exclusions.ini" and "backupSettings.ini"
//   hold (LoadExclusionDialog). Without an "Exclusions.ini" it shows the
//   defaults as they will be stored: exclude mode, " No Report" selected,
//   "View Result" ticked, an empty number (no limit), nothing ticked.
// - The number edit drops a refused character at once and says so in a
//   balloon; OK checks the filter and shows the first fault as a balloon at
//   the filter, storing nothing. The presets of both pages are stored
//   whichever page shows.
// - ShowModal is wxID_OK once both files hold the choices (and
//   `exclusionLines` the filter lines written); a save that did not land
//   shows error 50 and the dialog stays open. The close box and Escape give
//   wxID_CANCEL and store nothing.
#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "commands/exclusion_dialog_rules.h"
#include "core/ui.h"
#include "ui/balloon.h"

class wxNotebook;

namespace ostrel {

class CDialogErrorTip;
class CExclusionPresetPage;

class CExclusionsTabsDlg : public wxDialog {
 public:
  // Edits the project `target` (whose backup folder holds both files);
  // `exclusionLines` is the main window's, replaced by a save that writes
  // filter lines.
  CExclusionsTabsDlg(wxWindow* parent, Ui& ui,
                     const ProjectDialogTarget& target,
                     std::string& exclusionLines);
  ~CExclusionsTabsDlg() override;

 private:
  void AddTips();
  void AddPages();
  // The values into the controls, and back.
  void ShowValues();
  void ReadControls();
  // Shows the mode's radio, "On Root" and the presets' state.
  void ApplyMode();

  void OnMode(bool include);
  void OnMaxBackupsChanged();
  void OnOk();
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);

  template <typename Control>
  Control* Find(int id) const;

  Ui& m_ui;
  const ProjectDialogTarget m_target;
  std::string& m_strExclusionLines;
  ExclusionDialogValues m_values;
  CBalloon m_balloon;
  wxNotebook* m_tabs = nullptr;
  CExclusionPresetPage* m_visualStudio = nullptr;
  CExclusionPresetPage* m_linux = nullptr;
  // Made once every control exists, so it watches them all.
  std::unique_ptr<CDialogErrorTip> m_errorTip;
};

}  // namespace ostrel
