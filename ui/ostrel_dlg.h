// COstrelDlg: the main window. It shows the project list and the active
// project's details, and dispatches every button and menu command to the
// operation that carries it out over its CMainModel.
//
// A wxFrame rather than a wxDialog: on GTK only a frame carries a menu bar.
// The window follows its model: model changes may come from any thread and
// are brought to the GUI thread, where the details panel is enabled exactly
// while a project is active and the four project buttons exactly while the
// list holds a project. Workers (Backup, Restore, the deletions) are
// std::threads the window joins as they finish, and all of them before it
// goes.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "commands/main_model.h"
#include "schedule/backup_scheduler.h"
#include "ui/help_window.h"
#include "ui/progress_dlg.h"
#include "ui/tray_icon.h"
#include "ui/worker_threads.h"
#include "ui/wx_ui.h"

class wxListCtrl;
class wxMenu;
class wxPanel;

namespace ostrel {

class CAnchoredLayout;
class CBackupScheduler;
class CThreadBackupRunner;
class CTimersWindow;
class CEmptyListHint;
class CGroupControl;
class CProjectListView;
class CRestoreDlg;

class COstrelDlg : public wxFrame,
                   private MainModelObserver,
                   private SchedulerObserver {
 public:
  // Opens (or creates, empty) the registry `iniPath` and fills the list.
  explicit COstrelDlg(std::string iniPath, wxWindow* parent = nullptr);
  ~COstrelDlg() override;

  CMainModel& Model() { return m_model; }
  wxPanel* Panel() const { return m_panel; }
  wxListCtrl* List() const { return m_list; }
  const CEmptyListHint& EmptyListHint() const { return *m_emptyHint; }
  // The current action of the action button, 1 to 5.
  int Action() const { return m_nAction; }
  CProgressDlg& ProgressDialog() { return m_progress; }
  // The notification icon; null where the desktop has no notification area.
  CTrayIcon* TrayIcon() const { return m_tray.get(); }
  // The worker threads not joined yet: those running, and finished ones
  // whose reaping is still on its way to the GUI thread.
  std::size_t HeldWorkers() const { return m_workers.HeldCount(); }

  // Remembers the window's place, size and columns for the next start
  // (beside the project list), then destroys it as wxFrame does.
  bool Destroy() override;

  // A second start asked for the window: show, restore and raise it.
  void ShowFromRequest();
  // A click on the notification icon; ignored while a task runs.
  void OnTrayClick(TrayClick click);

  // The backup timers, and their window (hidden until "Backup Timers").
  CBackupScheduler& Timers() { return *m_scheduler; }
  CTimersWindow& TimersWindow() const { return *m_timersWindow; }
  // Runs `onShow` inside each timed backup's show of its progress window,
  // before the run copies anything (tests act on a run that goes on there).
  void SetTimerProgressObserver(std::function<void(CProgressWindow&)> onShow) {
    m_timerProgressObserver = std::move(onShow);
  }

 private:
  void BuildWindow();
  void InitControls();
  void InitTimers();
  // Fires the timers that are due and waits for the next one.
  void OnTimersTick();
  void ScheduleTimersTick();
  // Whether the window may close with the timers there are: a timed backup
  // that runs keeps it open (and hides it), other timers are asked about.
  bool TimersAllowClose();
  void OnBackupTimers(wxCommandEvent& event);
  // The Backup Timer dialog over the active project and its timer.
  void OpenBackupTimerDialog();
  // SchedulerObserver, GUI thread.
  void RowsChanged() override;
  void ShutdownFailed(const std::string& title) override;
  void RunFailed(const std::string& title, int status) override;
  // The window's size and place on the screens: the remembered ones where
  // they still fit (a place only while it is on a screen), else the
  // template's size where the window manager puts it; never smaller than
  // the template where the screen allows it, never past the screen's work
  // area.
  void PlaceOnScreen();
  void RememberPlacement();
  void FollowPanelSize();
  void TrackNormalRect();
  void OnFirstPlacement();
  void DrawMenuLine();
  void SetGlyphs();
  void ShowActive();
  void ShowRowCount(int count);
  // Runs `task` on a thread of its own, counted in m_nBusy meanwhile. A
  // close the task asks for is made once it no longer counts.
  void StartWorker(std::function<void()> task);
  // Closes on the GUI thread, unless the window is gone by then.
  void PostClose(bool asCloseBox);
  void ShowCaught(const std::string& caption,
                  const std::function<void()>& command);
  // True (after telling the person) while a worker task runs.
  bool RefuseWhileBusy();

  // MainModelObserver: any thread.
  void OnActiveProjectChanged() override;
  void OnCloseRequested(bool asCloseBox) override;

  // Commands.
  void OnActivate(wxCommandEvent& event);
  void OnHide(wxCommandEvent& event);
  void OnBackup(wxCommandEvent& event);
  void OnRestore(wxCommandEvent& event);
  void OnActionButton(wxCommandEvent& event);
  void OnActionMenu(wxCommandEvent& event);
  void OnChooseAction(wxCommandEvent& event);
  void OnExploreSelected(wxCommandEvent& event);
  void OnHotBackup(wxCommandEvent& event);
  void OnHotRestore(wxCommandEvent& event);
  void OnTrayCommand(wxCommandEvent& event);
  void OnTrayExit(wxCommandEvent& event);
  void OnDeleteSelections(wxCommandEvent& event);
  void OnDeleteAll(wxCommandEvent& event);
  void OnCleanSettings(wxCommandEvent& event);
  void OnRemoveSelections(wxCommandEvent& event);
  void OnResetList(wxCommandEvent& event);
  void OnImportList(wxCommandEvent& event);
  void OnExportList(wxCommandEvent& event);
  void OnChangeProjectPath(wxCommandEvent& event);
  void OnMoveBackupFolder(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnHelpTopics(wxCommandEvent& event);
  void OnGetCommand(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnQueryEndSession(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);

  void RunAction();
  void ShowListMenu();

  // The configuration dialogs (ostrel_dlg_dialogs.cpp).
  void OnNewProject(wxCommandEvent& event);
  void OnAddExistingProject(wxCommandEvent& event);
  void OnExclusionDialog(wxCommandEvent& event);
  void OnRestoreDialog(wxCommandEvent& event);
  // How m_ui runs a project dialog, on the GUI thread, for any command.
  bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                        const ProjectDialogTarget& target);
  // After a confirmed filter the next step is a backup: Enter presses it.
  void ShowBackupAsNextStep();

  // The open Restore dialog; null while none shows. GUI thread.
  CRestoreDlg* m_pRestoreDlg = nullptr;

  WxUi m_ui;
  CProgressDlg m_progress;
  CMainModel m_model;
  int m_nAction = 1;
  // The menus and popups open now (a submenu counts on its own); Escape
  // belongs to them while any is.
  int m_nOpenMenus = 0;

  wxPanel* m_panel = nullptr;
  std::unique_ptr<CAnchoredLayout> m_layout;
  // The frame's place and size while it is neither maximised nor minimised:
  // what the next start restores.
  wxRect m_normalRect;
  bool m_bPlacementRemembered = false;
  // Until the window manager has placed the window: its remembered place,
  // if any.
  bool m_bFirstPlacementPending = false;
  std::optional<wxRect> m_pendingRect;
  wxListCtrl* m_list = nullptr;
  CGroupControl* m_groupDetails = nullptr;
  CGroupControl* m_groupProject = nullptr;
  std::unique_ptr<CEmptyListHint> m_emptyHint;
  std::unique_ptr<CProjectListView> m_listView;
  std::unique_ptr<wxMenu> m_backupMenu;
  std::unique_ptr<wxMenu> m_listMenu;
  std::unique_ptr<wxMenu> m_trayMenu;
  std::unique_ptr<CTrayIcon> m_tray;

  // The timed backups' progress windows, one per run, made and destroyed on
  // the GUI thread although the runs use them from their own threads.
  std::list<std::unique_ptr<CProgressDlg>> m_timerProgress;
  std::unique_ptr<CThreadBackupRunner> m_timerRunner;
  std::unique_ptr<CBackupScheduler> m_scheduler;
  CTimersWindow* m_timersWindow = nullptr;
  CHelpWindowKeeper m_help;
  std::function<void(CProgressWindow&)> m_timerProgressObserver;
  wxTimer m_timersTick;

  // False once the window is being destroyed; read on the GUI thread by
  // calls posted from workers.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // Touched on the GUI thread only; a finished worker posts its reaping
  // there. Made after m_alive, which its posted calls check.
  CWorkerThreads m_workers;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace ostrel
