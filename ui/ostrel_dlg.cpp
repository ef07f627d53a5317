#include "ui/ostrel_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <optional>

#include "commands/activate_project.h"
#include "commands/backup_current_project.h"
#include "commands/change_format.h"
#include "commands/explore_commands.h"
#include "commands/hot_backup.h"
#include "commands/hot_restore.h"
#include "commands/project_removal.h"
#include "commands/quick_restore.h"
#include "commands/registry_transfer.h"
#include "commands/relocation.h"
#include "commands/tray_command.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "projects/project_registry.h"
#include "schedule/thread_backup_runner.h"
#include "ui/about_dialog.h"
#include "ui/anchored_layout.h"
#include "ui/empty_list_hint.h"
#include "ui/get_command_dialog.h"
#include "ui/group_control.h"
#include "ui/gui_thread.h"
#include "ui/main_menus.h"
#include "ui/main_window_template.h"
#include "ui/program_logo.h"
#include "ui/project_list_view.h"
#include "ui/timers_window.h"
#include "ui/window_ref.h"

namespace ostrel {
namespace {

namespace id = main_id;

// The close a worker task asked for, held until the task has ended: while it
// still counts as running, the close would meet the task protection and the
// window would stay.
thread_local std::optional<bool>* t_pCloseAfterTask = nullptr;

// The action button's texts, by action 1 to 5.
constexpr const char* kActionTexts[] = {"Explore Project", "Explore Backup",
                                        "Change Format", "Backup Timer",
                                        "View Report"};
constexpr int kActionCommands[] = {
    cmd::kActionExploreProject, cmd::kActionExploreBackup,
    cmd::kActionChangeFormat, cmd::kActionBackupTimer, cmd::kActionViewReport};

// The small buttons' glyphs: a left-pointing and a down-pointing triangle.
constexpr char kLeftGlyph[] = "\u25C2";
constexpr char kDownGlyph[] = "\u25BE";

}  // namespace

COstrelDlg::COstrelDlg(std::string iniPath, wxWindow* parent)
    : m_progress(this),
      m_model(std::move(iniPath), m_ui, m_progress, ToRef(this)),
      m_workers([this, alive = m_alive] {
        PostToGuiThread([this, alive] {
          if (*alive) m_workers.ReapFinished();
        });
      }) {
  // Resizable, unlike the template: the list and the paths use the room a
  // larger font or a long path needs.
  Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
         TemplateDialogStyle(MainWindowTemplate()) | wxRESIZE_BORDER |
             wxMINIMIZE_BOX | wxMAXIMIZE_BOX);
  BuildWindow();
  InitControls();
  InitTimers();
  PlaceOnScreen();
  m_model.SetObserver(this);
  m_ui.SetProjectDialogRunner([this](WindowRef owner, ProjectDialog dialog,
                                     const ProjectDialogTarget& target) {
    return RunProjectDialog(owner, dialog, target);
  });
  LoadProjectList(*m_model.m_pRegistry, m_model.m_list);
}

COstrelDlg::~COstrelDlg() {
  *m_alive = false;
  m_model.SetObserver(nullptr);
  m_ui.SetProjectDialogRunner(nullptr);
  // Workers waiting for an answer from this window must give up first.
  const bool closing = GuiClosing();
  SetGuiClosing(true);
  m_workers.JoinAll();
  // The timers end with the window; their runs still going end first, and
  // only then their progress windows.
  m_timersTick.Stop();
  m_scheduler.reset();
  m_timerRunner.reset();
  m_timerProgress.clear();
  SetGuiClosing(closing);
  if (m_timersWindow != nullptr) m_timersWindow->Destroy();
  m_listView.reset();
  m_tray.reset();
}

void COstrelDlg::BuildWindow() {
  SetMenuBar(CreateMainMenuBar());
  m_panel = new wxPanel(this);
  BuildDialogControls(m_panel, MainWindowTemplate());
  SetClientSize(m_panel->GetSize());
  SetTitle(wxString::FromUTF8(MainWindowTemplate().caption));
  SetIcons(ProgramIcons());
  m_groupProject = new CGroupControl;
  m_groupProject->Attach(id::kGroupProject, m_panel);
  m_groupDetails = new CGroupControl;
  m_groupDetails->Attach(id::kGroupDetails, m_panel);
  m_list = dynamic_cast<wxListCtrl*>(m_panel->FindWindow(id::kList));
  m_layout = std::make_unique<CAnchoredLayout>(m_panel, MainWindowAnchors());
  m_panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    FollowPanelSize();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    TrackNormalRect();
  });
  // The window manager's first placement shows as a move; a manager that
  // placed the window where it was asked may send none, but it is done by
  // the time the window is first activated.
  Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
    event.Skip();
    if (IsShown()) OnFirstPlacement();
    TrackNormalRect();
  });
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    if (event.GetActive() && IsShown()) OnFirstPlacement();
  });
  m_panel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { DrawMenuLine(); });
  // The menu bar's menus report to the window, the action button's menu to
  // the panel it pops up over.
  for (wxWindow* host :
       {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_panel)}) {
    host->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      ++m_nOpenMenus;
      // "Backup Timers" is ticked while its window shows.
      if (m_timersWindow != nullptr)
        GetMenuBar()->Check(MenuItemId(cmd::kBackupTimers),
                            m_timersWindow->IsShown());
      event.Skip();
    });
    host->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
      if (m_nOpenMenus > 0) --m_nOpenMenus;
      event.Skip();
    });
  }
}

// A line under the menu bar sets the menus off from the list.
void COstrelDlg::DrawMenuLine() {
  wxPaintDC dc(m_panel);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
  dc.DrawLine(0, 0, m_panel->GetClientSize().GetWidth(), 0);
}

void COstrelDlg::InitControls() {
  m_groupProject->Enable(false);
  m_groupDetails->Enable(false);
  m_backupMenu.reset(CreateMenu(BackupMenuTemplate()));
  m_listMenu.reset(CreateMenu(ListMenuTemplate()));
  m_trayMenu.reset(CreateMenu(TrayMenuTemplate()));
  m_panel->FindWindow(id::kAction)->SetLabel(kActionTexts[0]);
  SetGlyphs();
  m_panel->FindWindow(id::kRestore)->SetLabel("Restore");
  m_emptyHint = std::make_unique<CEmptyListHint>(m_list);
  m_listView = std::make_unique<CProjectListView>(
      m_list, m_model.m_list,
      CProjectListView::Handlers{
          .onActivate =
              [this] {
                wxCommandEvent none;
                OnActivate(none);
              },
          .onContextMenu = [this] { ShowListMenu(); },
          .onRowCount = [this](int count) { ShowRowCount(count); }});
  m_tray = CTrayIcon::Create(ProgramIcon(), this,
                             [this](TrayClick click) { OnTrayClick(click); });
}

void COstrelDlg::SetGlyphs() {
  m_panel->FindWindow(id::kActionMenu)
      ->SetLabel(wxString::FromUTF8(kDownGlyph));
  for (int button : {id::kExclusionDialog, id::kRestoreDialog}) {
    m_panel->FindWindow(button)->SetLabel(wxString::FromUTF8(kLeftGlyph));
  }
}

void COstrelDlg::ShowActive() {
  const ActiveProject active = m_model.m_active.Project();
  auto show = [this](int control, const std::string& text) {
    static_cast<wxTextCtrl*>(m_panel->FindWindow(control))
        ->ChangeValue(wxString::FromUTF8(text));
  };
  show(id::kTitle, active.m_strTitle);
  show(id::kProjectPath, active.m_strProjectPath);
  show(id::kBackupPath, active.m_strBackupPath);
  auto* restore = static_cast<wxButton*>(m_panel->FindWindow(id::kRestore));
  restore->SetLabel(wxString::FromUTF8(m_model.m_active.RestoreButtonText()));
  // A version just set is the next step: one press of Enter restores it.
  if (m_model.m_active.m_restoreMode != RestoreMode::NoVersion)
    restore->SetDefault();
  m_groupDetails->Enable(active.IsActive());
}

void COstrelDlg::ShowRowCount(int count) {
  m_emptyHint->Update(count);
  // Projects were added, removed or renumbered: timers follow theirs.
  if (m_scheduler) m_scheduler->ProjectsChanged();
  m_groupProject->Enable(count > 0);
}

void COstrelDlg::OnActiveProjectChanged() {
  PostToGuiThread([this, alive = m_alive] {
    if (*alive) ShowActive();
  });
}

void COstrelDlg::OnCloseRequested(bool asCloseBox) {
  if (t_pCloseAfterTask != nullptr) {
    *t_pCloseAfterTask = asCloseBox;
    return;
  }
  PostClose(asCloseBox);
}

void COstrelDlg::PostClose(bool asCloseBox) {
  PostToGuiThread([this, alive = m_alive, asCloseBox] {
    if (!*alive) return;
    if (asCloseBox) {
      Close();
    } else {
      Destroy();
    }
  });
}

void COstrelDlg::StartWorker(std::function<void()> task) {
  ++m_model.m_nBusy;
  // The window waits for its workers before it goes: `this` outlives them.
  m_workers.Start([this, task = std::move(task)] {
    std::optional<bool> closeAfterTask;
    t_pCloseAfterTask = &closeAfterTask;
    task();
    t_pCloseAfterTask = nullptr;
    --m_model.m_nBusy;
    if (closeAfterTask) PostClose(*closeAfterTask);
  });
}

void COstrelDlg::ShowCaught(const std::string& caption,
                            const std::function<void()>& command) {
  try {
    command();
  } catch (CExcp& e) {
    ShowError(m_ui, ToRef(this), e, caption);
  }
}

void COstrelDlg::OnActivate(wxCommandEvent&) {
  ShowCaught(kActivateCaption, [this] {
    ActivateSelectedProject(m_model.Context(), m_model.m_list,
                            *m_model.m_pRegistry, m_model.m_active);
  });
}

// Without a notification icon a hidden window could only come back through
// a second start: it goes to the task bar instead.
void COstrelDlg::OnHide(wxCommandEvent&) {
  if (m_tray) {
    Hide();
  } else {
    Iconize(true);
  }
}

void COstrelDlg::ShowFromRequest() {
  Show();
  Iconize(false);
  Raise();
}

void COstrelDlg::OnTrayClick(TrayClick click) {
  if (m_model.m_nBusy != 0) return;
  if (click == TrayClick::Left) {
    ShowFromRequest();
  } else if (m_tray) {
    m_tray->ShowMenu(m_trayMenu.get());
  }
}

// A second backup or restore while one runs (the window is disabled under
// its progress, but a click may be queued before that) would only wait for
// the first one's lock on the backup folder.
void COstrelDlg::OnBackup(wxCommandEvent&) {
  if (m_model.m_nBusy != 0) return;
  StartWorker([this] {
    BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                         m_model.m_active);
  });
}

void COstrelDlg::OnRestore(wxCommandEvent&) {
  if (m_model.m_nBusy != 0) return;
  StartWorker([this] {
    QuickRestore(m_model.Context(), *m_model.m_pRegistry, m_model.m_active,
                 m_model.m_bRestoreOpen);
  });
}

void COstrelDlg::RunAction() {
  const ActiveProject active = m_model.m_active.Project();
  switch (m_nAction) {
    case 1:
      m_ui.OpenWithShell(active.m_strProjectPath, ShellVerb::Explore);
      break;
    case 2:
      m_ui.OpenWithShell(active.m_strBackupPath, ShellVerb::Explore);
      break;
    case 3:
      ChangeFormat(m_model.Context(), *m_model.m_pRegistry, m_model.m_active);
      break;
    case 4:
      OpenBackupTimerDialog();
      break;
    case 5:
      ViewReport(m_model.Context(), m_model.m_active);
      break;
    default:
      break;
  }
}

void COstrelDlg::OnActionButton(wxCommandEvent&) { RunAction(); }

void COstrelDlg::OnActionMenu(wxCommandEvent&) {
  wxWindow* action = m_panel->FindWindow(id::kAction);
  const wxRect rect = action->GetRect();
  m_panel->PopupMenu(m_backupMenu.get(), rect.GetBottomLeft());
}

void COstrelDlg::OnChooseAction(wxCommandEvent& event) {
  for (int i = 0; i < 5; ++i) {
    if (MenuItemId(kActionCommands[i]) != event.GetId()) continue;
    m_nAction = i + 1;
    m_panel->FindWindow(id::kAction)->SetLabel(kActionTexts[i]);
    RunAction();
  }
}

void COstrelDlg::OnExploreSelected(wxCommandEvent& event) {
  const bool project = event.GetId() == id::kExploreProject ||
                       event.GetId() == MenuItemId(cmd::kListExploreProject);
  ShowCaught(std::string(), [this, project] {
    if (project) {
      ExploreSelectedProjects(m_model.Context(), m_model.m_list);
    } else {
      ExploreSelectedBackups(m_model.Context(), m_model.m_list,
                             *m_model.m_pRegistry, m_model.m_active);
    }
  });
}

void COstrelDlg::OnHotBackup(wxCommandEvent&) {
  m_model.m_hotMode = HotMode::Backup;
  StartWorker([this] {
    HotBackup(m_model.Context(), m_model.m_list, m_model.m_strIniPath,
              m_model.m_hotMode);
  });
}

void COstrelDlg::OnHotRestore(wxCommandEvent&) {
  m_model.m_hotMode = HotMode::Restore;
  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);
}

void COstrelDlg::OnTrayCommand(wxCommandEvent& event) {
  const ActiveProject active = m_model.m_active.Project();
  switch (CommandOfMenuItem(event.GetId())) {
    case cmd::kTrayBackup:
      if (TrayCommandAllowed(m_model.Context(), m_model.m_hotMode,
                             active.m_strProjectPath, "Backup Project...")) {
        StartWorker([this] {
          BackupCurrentProject(m_model.Context(), *m_model.m_pRegistry,
                               m_model.m_active);
        });
      }
      break;
    case cmd::kTrayRestore:
      if (QuickRestoreAllowedFromTray(m_model.Context(), active,
                                      m_model.m_hotMode)) {
        StartWorker([this] {
          QuickRestore(m_model.Context(), *m_model.m_pRegistry,
                       m_model.m_active, m_model.m_bRestoreOpen);
        });
      }
      break;
    case cmd::kTrayExploreProject:
    case cmd::kTrayExploreBackup: {
      const bool project =
          event.GetId() == MenuItemId(cmd::kTrayExploreProject);
      if (TrayCommandAllowed(
              m_model.Context(), m_model.m_hotMode,
              project ? active.m_strProjectPath : active.m_strBackupPath,
              project ? "Explore Project..." : "Explore Backup...")) {
        wxCommandEvent choose(wxEVT_MENU,
                              MenuItemId(project ? cmd::kActionExploreProject
                                                 : cmd::kActionExploreBackup));
        OnChooseAction(choose);
      }
      break;
    }
    default:
      break;
  }
}

void COstrelDlg::OnTrayExit(wxCommandEvent&) { Destroy(); }

void COstrelDlg::OnDeleteSelections(wxCommandEvent&) {
  if (!CanDeleteSelections(m_model.Context(), m_model.m_list)) return;
  StartWorker([this] {
    if (!DeleteSelectedProjects(m_model.Context(), m_model.m_list,
                                *m_model.m_pRegistry, m_model.m_active))
      m_progress.CloseProgress();
  });
}

void COstrelDlg::OnDeleteAll(wxCommandEvent&) {
  StartWorker([this] {
    if (!DeleteAllProjects(m_model)) m_progress.CloseProgress();
  });
}

void COstrelDlg::OnCleanSettings(wxCommandEvent&) { CleanSettings(m_model); }

void COstrelDlg::OnRemoveSelections(wxCommandEvent&) {
  RemoveSelectedProjects(m_model.Context(), m_model.m_list,
                         *m_model.m_pRegistry, m_model.m_active);
}

void COstrelDlg::OnResetList(wxCommandEvent&) {
  ResetProjectList(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                   m_model.m_active);
}

void COstrelDlg::OnImportList(wxCommandEvent&) {
  ImportProjectList(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                    m_model.m_active);
}

void COstrelDlg::OnExportList(wxCommandEvent&) {
  ExportProjectList(m_model.Context(), m_model.m_pRegistry->GetPath());
}

void COstrelDlg::OnChangeProjectPath(wxCommandEvent&) {
  ChangeProjectPath(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                    m_model.m_active);
}

// A large backup folder takes a while to copy: the window stays responsive
// behind the progress.
void COstrelDlg::OnMoveBackupFolder(wxCommandEvent&) {
  StartWorker([this] {
    MoveBackupFolder(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                     m_model.m_active);
  });
}

// One dialog for every selected project in turn, in the list's order.
void COstrelDlg::OnGetCommand(wxCommandEvent&) {
  for (int row : m_model.m_list.SelectedRows()) {
    const ProjectRow project = m_model.m_list.Row(row);
    CCommandDlg dialog(this, project.number, project.projectPath,
                       project.title);
    dialog.ShowModal();
  }
}

void COstrelDlg::OnAbout(wxCommandEvent&) { ShowAboutBox(this); }

// A second Help Topics closes the first window and opens a new one.
void COstrelDlg::OnHelpTopics(wxCommandEvent&) { m_help.Open(); }

void COstrelDlg::ShowListMenu() { PopupMenu(m_listMenu.get()); }

bool COstrelDlg::RefuseWhileBusy() {
  if (m_model.m_nBusy == 0) return false;
  m_ui.MessageBox(ToRef(this),
                  "At least one one task is still running, you can't close "
                  "the program Please wait?",
                  "Task Protection...", MessageIcon::Warning,
                  MessageButtons::Ok);
  return true;
}

// A running task would go on unseen, or be cut off: the close waits for it,
// as log-off does.
void COstrelDlg::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && (RefuseWhileBusy() || !TimersAllowClose())) {
    event.Veto();
    return;
  }
  Destroy();
}

// Escape closes the window as its close box does; other keys go on to the
// control that has the focus. GTK shows the window the keys of an open
// menu before the menu: there Escape is the menu's, to close it alone.
// A control that takes Escape for itself handles the hook before the
// window sees it.
void COstrelDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && m_nOpenMenus == 0) {
    Close();
    return;
  }
  event.Skip();
}

// Log-off and shut-down are refused either way; with no task running the
// window closes as its close box would.
void COstrelDlg::OnQueryEndSession(wxCloseEvent& event) {
  if (!RefuseWhileBusy()) Close();
  event.Veto();
}

// The commands, by the ids of the window's controls and menus.
// clang-format off
wxBEGIN_EVENT_TABLE(COstrelDlg, wxFrame)
  EVT_BUTTON(id::kActivate, COstrelDlg::OnActivate)
  EVT_MENU(MenuItemId(cmd::kListActivate), COstrelDlg::OnActivate)
  EVT_BUTTON(id::kExploreProject, COstrelDlg::OnExploreSelected)
  EVT_MENU(MenuItemId(cmd::kListExploreProject), COstrelDlg::OnExploreSelected)
  EVT_BUTTON(id::kExploreBackup, COstrelDlg::OnExploreSelected)
  EVT_MENU(MenuItemId(cmd::kListExploreBackup), COstrelDlg::OnExploreSelected)
  EVT_BUTTON(id::kGetCommand, COstrelDlg::OnGetCommand)
  EVT_MENU(MenuItemId(cmd::kListGetCommand), COstrelDlg::OnGetCommand)
  EVT_BUTTON(id::kHide, COstrelDlg::OnHide)
  EVT_BUTTON(id::kBackup, COstrelDlg::OnBackup)
  EVT_BUTTON(id::kExclusionDialog, COstrelDlg::OnExclusionDialog)
  EVT_BUTTON(id::kRestore, COstrelDlg::OnRestore)
  EVT_BUTTON(id::kRestoreDialog, COstrelDlg::OnRestoreDialog)
  EVT_BUTTON(id::kAction, COstrelDlg::OnActionButton)
  EVT_BUTTON(id::kActionMenu, COstrelDlg::OnActionMenu)
  EVT_MENU(MenuItemId(cmd::kActionExploreProject), COstrelDlg::OnChooseAction)
  EVT_MENU(MenuItemId(cmd::kActionExploreBackup), COstrelDlg::OnChooseAction)
  EVT_MENU(MenuItemId(cmd::kActionChangeFormat), COstrelDlg::OnChooseAction)
  EVT_MENU(MenuItemId(cmd::kActionBackupTimer), COstrelDlg::OnChooseAction)
  EVT_MENU(MenuItemId(cmd::kActionViewReport), COstrelDlg::OnChooseAction)
  EVT_MENU(MenuItemId(cmd::kHotBackup), COstrelDlg::OnHotBackup)
  EVT_MENU(MenuItemId(cmd::kHotRestore), COstrelDlg::OnHotRestore)
  EVT_MENU(MenuItemId(cmd::kChangeProjectPath), COstrelDlg::OnChangeProjectPath)
  EVT_MENU(MenuItemId(cmd::kMoveBackupFolder), COstrelDlg::OnMoveBackupFolder)
  EVT_MENU(MenuItemId(cmd::kListRemoveSelections), COstrelDlg::OnRemoveSelections)
  EVT_MENU(MenuItemId(cmd::kTrayBackup), COstrelDlg::OnTrayCommand)
  EVT_MENU(MenuItemId(cmd::kTrayRestore), COstrelDlg::OnTrayCommand)
  EVT_MENU(MenuItemId(cmd::kTrayExploreProject), COstrelDlg::OnTrayCommand)
  EVT_MENU(MenuItemId(cmd::kTrayExploreBackup), COstrelDlg::OnTrayCommand)
  EVT_MENU(MenuItemId(cmd::kTrayAbout), COstrelDlg::OnAbout)
  EVT_MENU(MenuItemId(cmd::kTrayExit), COstrelDlg::OnTrayExit)
  EVT_MENU(MenuItemId(cmd::kNewProject), COstrelDlg::OnNewProject)
  EVT_MENU(MenuItemId(cmd::kBackupTimers), COstrelDlg::OnBackupTimers)
  EVT_MENU(MenuItemId(cmd::kAddExistingProject), COstrelDlg::OnAddExistingProject)
  EVT_MENU(MenuItemId(cmd::kDeleteSelections), COstrelDlg::OnDeleteSelections)
  EVT_MENU(MenuItemId(cmd::kDeleteAll), COstrelDlg::OnDeleteAll)
  EVT_MENU(MenuItemId(cmd::kCleanSettings), COstrelDlg::OnCleanSettings)
  EVT_MENU(MenuItemId(cmd::kImportList), COstrelDlg::OnImportList)
  EVT_MENU(MenuItemId(cmd::kExportList), COstrelDlg::OnExportList)
  EVT_MENU(MenuItemId(cmd::kRemoveSelections), COstrelDlg::OnRemoveSelections)
  EVT_MENU(MenuItemId(cmd::kResetList), COstrelDlg::OnResetList)
  EVT_MENU(MenuItemId(cmd::kHelpTopics), COstrelDlg::OnHelpTopics)
  EVT_MENU(MenuItemId(cmd::kAbout), COstrelDlg::OnAbout)
  EVT_CLOSE(COstrelDlg::OnClose)
  EVT_QUERY_END_SESSION(COstrelDlg::OnQueryEndSession)
  EVT_CHAR_HOOK(COstrelDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace ostrel
