// CMainModel: what the main window owns and its commands work on, without
// the window. The window (or a test) constructs one with its Ui, its
// Progress and its own reference as the owner of every box, mirrors the
// project list and the active project, and runs the commands over it.
//
// Commands receive only the parts they use (the context, the list, the
// registry, the active project, a flag). The commands that end the program
// (Delete All, Clean Settings) and the Restore dialog's model work on the
// model itself.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "commands/hot_mode.h"
#include "core/profile_file.h"
#include "core/progress.h"
#include "core/ui.h"
#include "projects/project_list.h"

namespace ostrel {

// The window's side of the model: told when the active project changed
// (so its fields and the details panel follow) and when a command ends the
// program. Calls come on the thread that made the change.
class MainModelObserver : public ActiveProjectObserver {
 public:
  // `asCloseBox`: close as the close box does (the timers are asked);
  // otherwise the window goes at once, as the tray's Exit does.
  virtual void OnCloseRequested(bool asCloseBox) { (void)asCloseBox; }
};

class CMainModel {
 public:
  // Points m_pRegistry at `iniPath` and creates the registry file, empty,
  // when it does not exist. The settings files are the active project's
  // (see CActiveProjectState).
  CMainModel(std::string iniPath, Ui& ui, Progress& progress,
             WindowRef owner = nullptr);
  CMainModel(const CMainModel&) = delete;
  CMainModel& operator=(const CMainModel&) = delete;

  // Also the observer of the active project.
  void SetObserver(MainModelObserver* observer);

  // The Ui, owner and progress the commands show through.
  CommandContext Context() const { return {m_ui, m_pOwner, m_progress}; }

  // Ends the program the way the window would (see the observer).
  void RequestClose(bool asCloseBox);

  Ui& m_ui;
  Progress& m_progress;
  WindowRef m_pOwner;

  const std::string m_strIniPath;
  std::unique_ptr<CProfileFile> m_pRegistry;

  CProjectList m_list;
  CActiveProjectState m_active;

  // The filter lines the Backup Exclusion dialog last saved since start-up.
  std::string m_strExclusionLines;

  std::atomic<HotMode> m_hotMode{HotMode::None};
  // Worker tasks now running.
  std::atomic<int> m_nBusy{0};
  // The Restore dialog opened by the window's "<" button is showing.
  std::atomic<bool> m_bRestoreOpen{false};

 private:
  mutable std::mutex m_mutex;
  MainModelObserver* m_pObserver = nullptr;
};

}  // namespace ostrel
