// What the Restore dialog's tests share: "Site" with its versions (the
// restore fixture), a dialog model over the window's model with its own
// progress, and an observer that counts what the dialog was told.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "commands/restore_model.h"
#include "tests/engine/versions/restore_fixture.h"

namespace ostrel::testing {

inline const DeletionPauses kNoPauses{std::chrono::milliseconds(0),
                                      std::chrono::milliseconds(0)};

// The error boxes as Boxes() lists them.
inline const std::string kError11 =
    "Selection Error...|Error #11 Please select a backup\n";
inline const std::string kError37 =
    "Operation stopped|Error #37 Operation is stopped by user!\n";
inline const std::string kError38 =
    "Restore|Error #38 Selected backup dose not exists!\n";

// The deletions' questions as Boxes() lists them.
inline constexpr char kRestoreThenDeleteQuestion[] =
    "Restore Selection & Delete All|You are about to restore your selected "
    "backup before deleting all backups\n";
inline constexpr char kDeleteAllQuestion[] =
    "Delete All|You are about to delete this project's backup folder and "
    "settings.\n";

// The dialog's progress; it can also press Stop after a number of steps of
// a stepped bar, to stop a deletion between two versions.
class DialogProgress : public ScriptedProgress {
 public:
  void StopAfterSteps(int steps) { m_nStopAfterSteps = steps; }
  void StepBar() override {
    ScriptedProgress::StepBar();
    if (Steps() == m_nStopAfterSteps) PressStop();
  }

 private:
  std::atomic<int> m_nStopAfterSteps{-1};
};

class DialogObserver : public RestoreDialogObserver {
 public:
  void OnBackupListChanged() override { ++m_nListChanges; }
  void OnCloseRequested() override { ++m_nCloses; }
  std::atomic<int> m_nListChanges{0};
  std::atomic<int> m_nCloses{0};
};

class RestoreModelTest : public RestoreTest {
 protected:
  // The dialog's reference, as only the scripted Ui sees it.
  static WindowRef Dialog() {
    return reinterpret_cast<WindowRef>(std::uintptr_t{0x50});
  }

  // The parts of the window's model the dialog works on.
  RestoreDialogHost Host() {
    return {m_model.m_ui, m_model.m_active, *m_model.m_pRegistry,
            m_model.m_hotMode};
  }

  // Opens the dialog over the active project, as the window does.
  CRestoreModel& Open(bool hot = false) {
    m_dialog = std::make_unique<CRestoreModel>(Host(), m_dialogProgress, hot,
                                               Dialog());
    m_dialog->SetObserver(&m_observer);
    m_dialog->Initialise();
    return *m_dialog;
  }
  // Opens it and selects `row`.
  CRestoreModel& OpenAt(int row, bool hot = false) {
    CRestoreModel& dialog = Open(hot);
    dialog.SetSelectionMark(row);
    return dialog;
  }

  // The project folder as the base fixture makes it.
  static constexpr char kProjectAtStart[] =
      "Debug/\nDebug/main.obj=o\nmain.cpp=int main() {}\nreadme.txt=r\n"
      "sub/\nsub/notes.txt=n\nsub/util.cpp=u\n";

  DialogProgress m_dialogProgress;
  DialogObserver m_observer;
  std::unique_ptr<CRestoreModel> m_dialog;
};

}  // namespace ostrel::testing
