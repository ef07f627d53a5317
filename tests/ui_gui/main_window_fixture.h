// The main window's test fixture: a registry of projects in a temporary
// folder, the window opened on it, and the person's clicks and answers.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/projects/settings_fixture.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/main_menus.h"
#include "ui/main_window_template.h"
#include "ui/ostrel_dlg.h"
#include "ui/progress_window.h"

namespace ostrel::testing {

using namespace std::chrono_literals;

struct SeenBox {
  std::string text;
  std::string caption;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
    if (m_window != nullptr) m_window->Destroy();
    PumpFor(20ms);
  }

  // A registry of `count` projects "Project 1" … whose folders are
  // p<i>/ and b<i>/ below the temporary folder (made only when asked).
  void WriteRegistry(int count) {
    std::string index =
        "[Project Index]\nNumber=" + std::to_string(count) + "\n";
    std::string sections;
    for (int i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      index += n + "=Project " + n + "\n";
      sections += "[Project " + n + "]\nName=p" + n +
                  "\nPath=" + m_tree.Path("p" + n) +
                  "/\nBackup=" + m_tree.Path("b" + n) + "/\nDelete=0\n";
    }
    m_tree.Write("Ostrel.ini", index + sections);
  }

  // Project i with both folders and sound settings files.
  void MakeGoodProject(int i) {
    const std::string n = std::to_string(i);
    m_tree.Make("p" + n + "/\nb" + n + "/");
    m_tree.Write("b" + n + "/backupSettings.ini",
                 testing::kSettingsAfterFormat);
    m_tree.Write("b" + n + "/Exclusions.ini", testing::kExclusionsSavedEmpty);
  }

  void Open() {
    m_window = new COstrelDlg(m_tree.Path("Ostrel.ini"));
    m_window->Show();
    PumpFor(150ms);
  }

  wxWindow* Control(int id) const { return m_window->Panel()->FindWindow(id); }
  std::string Text(int id) const {
    return Utf8(static_cast<wxTextCtrl*>(Control(id))->GetValue());
  }
  std::string Cell(int row, int column) const {
    return Utf8(m_window->List()->GetItemText(row, column));
  }

  // Selects rows as the person would: through the list control.
  void Select(const std::vector<int>& rows) {
    wxListCtrl* list = m_window->List();
    for (int row = 0; row < list->GetItemCount(); ++row) {
      list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    for (int row : rows) {
      list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    PumpFor(20ms);
  }

  void Press(int id) {
    wxWindow* button = Control(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    PumpFor(20ms);
  }

  // A command of a menu (the menu bar, "ListMenu", "TrayMenu", ...).
  void Command(int command) {
    SendCommand(command);
    PumpFor(20ms);
  }
  // The same without handling other events after it, for handlers that
  // already run inside an event.
  void SendCommand(int command) {
    wxCommandEvent event(wxEVT_MENU, MenuItemId(command));
    m_window->GetEventHandler()->ProcessEvent(event);
  }

  // Selects row `row` alone and activates its project.
  void Activate(int row) {
    Select({row});
    Press(main_id::kActivate);
  }

  // Puts `count` small files into project i's folder, ten folders of them.
  void FillProject(int i, int count) {
    const std::string folder = "p" + std::to_string(i) + "/";
    for (int d = 0; d < 10; ++d)
      m_tree.Make(folder + "d" + std::to_string(d) + "/");
    for (int f = 0; f < count; ++f) {
      m_tree.Write(folder + "d" + std::to_string(f % 10) + "/f" +
                       std::to_string(f) + ".cpp",
                   "int x;\n");
    }
  }

  // The versions in project i's backup folder, its own files and a backup's
  // hidden work left out.
  std::vector<std::string> Versions(int i) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(
             m_tree.Path("b" + std::to_string(i)))) {
      const std::string name = entry.path().filename().string();
      if (name != "backupSettings.ini" && name != "Exclusions.ini" &&
          name != "BakReport.log" && !name.starts_with("."))
        names.push_back(name);
    }
    return names;
  }

  // Runs `onShow` each time the progress window shows, inside the worker's
  // call that shows it: what it does happens before the worker copies a
  // single file, however slowly the display draws.
  void OnProgressShown(std::function<void(CProgressWindow&)> onShow) {
    m_window->ProgressDialog().SetShowObserver(std::move(onShow));
  }

  // The progress window while it is shown, else null.
  CProgressWindow* ShownProgress() const {
    CProgressWindow* window = m_window->ProgressDialog().Window();
    return window != nullptr && window->IsShown() ? window : nullptr;
  }
  // Presses the progress window's Stop as the person would.
  static void PressStop(CProgressWindow& progress) {
    wxWindow* stop = progress.FindWindow(CProgressWindow::kStopId);
    EXPECT_TRUE(stop->IsEnabled()) << "Stop is not offered";
    wxCommandEvent press(wxEVT_BUTTON, CProgressWindow::kStopId);
    press.SetEventObject(stop);
    stop->GetEventHandler()->ProcessEvent(press);
  }

  // Waits for the window's tasks to end, and then for what they posted to
  // the window on their way out (the progress's close, posted before the
  // task stops counting).
  bool WaitUntilIdle() {
    const bool idle =
        PumpUntil([this] { return m_window->Model().m_nBusy == 0; },
                  std::chrono::seconds(60));
    PumpOnce();
    return idle;
  }

  void ExpectBox(int reply, SeenBox& seen) {
    Dialogs().Expect(reply, [&seen](wxDialog& dialog) {
      auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
      ASSERT_NE(box, nullptr) << "not a message box";
      seen.text = Utf8(box->GetMessage());
      seen.caption = Utf8(box->GetCaption());
    });
  }

  TempTree m_tree;
  COstrelDlg* m_window = nullptr;
};

}  // namespace ostrel::testing
