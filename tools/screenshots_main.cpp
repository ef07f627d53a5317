// ostrel_screenshots: the pictures of the window for the documentation.
//
//   ostrel_screenshots FOLDER [NAME]
//
// With NAME, only the main window is shot, into FOLDER/NAME: the script
// runs it so at a large font.
// Builds a sample registry of six projects in a temporary folder (removed at
// the end), opens the main window on it and writes into FOLDER:
//   main-window.png             the list with an active project, menu bar
//                               included
//   progress.png                the window with the progress of a running
//                               backup
//   error-balloon.png           the window with an error balloon at the
//                               title field
//   new-project.png             New Project, filled in
//   add-existing-project.png    Add Existing Project, filled in
//   backup-exclusion.png        the Backup Exclusion dialog of the active
//                               project, changed, on its Visual Studio page
//   backup-exclusion-linux.png  the same on its Linux page, two presets on
//   backup-format.png           the Backup Format dialog of the active
//                               project as it opens
//   backup-timer.png            the Backup Timer dialog of the active
//                               project, an interval typed in
//   backup-timers.png           the Manage Backup Timers window with two
//                               timers
//   restore.png                 the Restore dialog over three versions made
//                               by the Backup button, one selected with
//                               Cleanup ticked, its line of changes settled
//   restore-active.png          the window after Set Active, its Restore
//                               button naming that version
//   get-command.png             Get Command for the active project
//   about.png                   the About box
//   help.png                    the help window
// The four configuration dialogs and the Restore dialog are opened from the
// window as a person does, show for real and are worked through their
// controls; the configuration dialogs are cancelled, so nothing of them is
// stored. Every other modal dialog is answered OK at once, so nothing waits
// for a person.
// Exits 1 with a message on stderr when something could not be shot.
#include <cairo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "commands/exclusion_dialog_rules.h"
#include "core/error_table.h"
#include "engine/copy/folder_tree.h"
#include "platform/file_system.h"
#include "platform/temp_folder.h"
#include "projects/project_fields.h"
#include "schedule/backup_scheduler.h"
#include "ui/about_dialog.h"
#include "ui/about_dialog_template.h"
#include "ui/backup_timer_dialog.h"
#include "ui/backup_timer_dialog_template.h"
#include "ui/error_balloon.h"
#include "ui/exclusion_dialog.h"
#include "ui/exclusion_dialog_templates.h"
#include "ui/format_dialog.h"
#include "ui/format_dialog_template.h"
#include "ui/get_command_dialog.h"
#include "ui/gui_session.h"
#include "ui/help_window.h"
#include "ui/main_menus.h"
#include "ui/main_window_template.h"
#include "ui/ostrel_dlg.h"
#include "ui/progress_window.h"
#include "ui/project_dialog.h"
#include "ui/project_dialog_template.h"
#include "ui/restore_changes_line.h"
#include "ui/restore_dialog.h"
#include "ui/restore_dialog_template.h"
#include "ui/timers_window.h"
#include "ui/window_ref.h"
#include "ui/wx_ui.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// "backupSettings.ini" of a project whose Backup Format dialog stored its
// title as the version name: plain folders, date, day name and time.
std::string SettingsText(const std::string& title) {
  // clang-format off
  return "[Restore Index]\n"
         "Cleanup=0\n"
         "[Format]\n"
         "AppName=Folders\n"
         "Path=non\n"
         "BaksName=" + title + "\n"
         "[Time]\n"
         "1=Date\n"
         "2=Day Name\n"
         "3=Time\n"
         "USA=0\n"
         "[Timer]\n"
         "Interruption=1\n"
         "Infinity=0\n"
         "Shutdown=0\n"
         "[Number Of Backups]\n"
         "Number=0\n"
         "Last Bak=0\n"
         "ActualNum=0\n";
  // clang-format on
}

// "Exclusions.ini" saved with nothing excluded and no report.
constexpr char kExclusionsText[] =
    "[Exclusions]\n"
    "Debug=0\n"
    "IDB=0\n"
    "OLD=0\n"
    "Upgrade=0\n"
    "EXE=0\n"
    "DLL=0\n"
    "Exist=0\n"
    "[Report]\n"
    "Type=0\n"
    "[Filter]\n"
    "Result=0\n"
    "Root=0\n"
    "Type=0\n";

struct SampleProject {
  const char* title;
  const char* folder;
};

// Numbered 1 to 6 in this order, so the list shows them in this order too.
constexpr SampleProject kProjects[] = {
    {"Compiler", "compiler"},       {"Web Site", "web-site"},
    {"Game Engine", "game-engine"}, {"Photo Album", "photo-album"},
    {"Tax Calculator", "tax-calc"}, {"Weather Station", "weather-station"},
};
// The project the shots activate and back up: Game Engine.
constexpr int kShownRow = 2;
// Its tree: 48,000 small files, which the copy engine needs about a second
// for, so the progress window stays up long enough to be shot.
constexpr int kModules = 120;
constexpr int kFilesPerModule = 400;
// Outside the list: the project New Project is filled in with, which has
// its project folder only, and one removed from the list earlier, whose
// backup folder Add Existing Project is filled in with.
constexpr SampleProject kNewProject = {"Photo Album 2", "photo-album-2"};
constexpr SampleProject kRemovedProject = {"Old Site", "old-site"};

// The project the Restore dialog shows: Web Site, a small tree whose
// history the Backup button records in three versions.
constexpr int kRestoredRow = 1;
constexpr const char* kSiteFolders[] = {"css", "js", "images", "blog"};
constexpr const char* kSiteFiles[] = {
    "index.html",           "about.html",
    "contact.html",         "robots.txt",
    "sitemap.xml",          "css/site.css",
    "css/print.css",        "js/app.js",
    "js/menu.js",           "images/logo.svg",
    "images/header.svg",    "blog/index.html",
    "blog/first-post.html", "blog/spring-update.html",
    "blog/summer-trip.html"};

// A change to the site between two backups: a file written anew (longer
// than before, so its size tells) or deleted.
struct SiteEdit {
  const char* file;
  bool remove;
};
// What happens after each of the three backups. The dialog selects the
// second version with Cleanup, against which the folder's last state
// replaces 2 files (index.html, about.html), adds 1 (contact.html) and
// removes 3 (js/search.js, blog/winter-plans.html, notes.txt); the other 14
// of its 17 files stay.
constexpr SiteEdit kAfterFirstBackup[] = {{"css/site.css", false},
                                          {"blog/autumn-notes.html", false}};
constexpr SiteEdit kAfterSecondBackup[] = {{"index.html", false},
                                           {"js/search.js", false}};
constexpr SiteEdit kAfterThirdBackup[] = {{"about.html", false},
                                          {"contact.html", true},
                                          {"blog/winter-plans.html", false},
                                          {"notes.txt", false}};
constexpr std::span<const SiteEdit> kSiteHistory[] = {
    kAfterFirstBackup, kAfterSecondBackup, kAfterThirdBackup};
// The row of the second version in the dialog's list.
constexpr int kSelectedVersionRow = 1;

// What a shown window needs to be drawn completely; the sample's backup
// lasts about three times as long.
constexpr std::chrono::milliseconds kDrawTime{300};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "ostrel_screenshots: %s\n", what.c_str());
  return false;
}

// The sample: a registry, project folders and backup folders below one
// temporary folder, removed with everything in it when this goes.
class CSample {
 public:
  CSample() = default;
  ~CSample() {
    if (!m_root.empty()) (void)DeleteTree(m_root);
  }
  CSample(const CSample&) = delete;
  CSample& operator=(const CSample&) = delete;

  bool Make();
  std::string RegistryPath() const { return m_root + "/Ostrel.ini"; }
  // The folder every sample project's backup folder lies in.
  std::string MainBackupFolder() const { return m_root + "/Backups"; }
  std::string ProjectPath(const SampleProject& p) const {
    return m_root + "/Projects/" + p.folder;
  }
  std::string BackupPath(const SampleProject& p) const {
    return MainBackupFolder() + "/" + p.folder;
  }
  // Applies `edits` to the restored project's folder.
  bool EditSite(std::span<const SiteEdit> edits);

 private:
  bool MakeFolder(const std::string& folder);
  bool WriteFile(const std::string& path, const std::string& text);
  bool MakeProject(const SampleProject& project, bool large);
  bool MakeLargeTree(const std::string& folder);
  bool MakeSite(const std::string& folder);
  std::string RegistryText() const;

  std::string m_root;
};

bool CSample::Make() {
  if (platform::CreateUniqueFolder(
          platform::TemporaryFolder() + "/ostrel-shots.", m_root)) {
    return Fail("cannot make a temporary folder");
  }
  if (!MakeFolder(m_root + "/Projects") || !MakeFolder(MainBackupFolder()))
    return false;
  int row = 0;
  for (const SampleProject& project : kProjects) {
    if (!MakeProject(project, row == kShownRow)) return false;
    if (row == kRestoredRow && !MakeSite(ProjectPath(project))) return false;
    ++row;
  }
  if (!MakeFolder(ProjectPath(kNewProject)) ||
      !MakeProject(kRemovedProject, false)) {
    return false;
  }
  return WriteFile(RegistryPath(), RegistryText());
}

bool CSample::MakeFolder(const std::string& folder) {
  if (platform::CreateFolder(folder)) return Fail("cannot make " + folder);
  return true;
}

// Plain writes: the sample has no other writer, and thousands of locked,
// synced replacements would only make it slow.
bool CSample::WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) return Fail("cannot write " + path);
  return true;
}

bool CSample::MakeProject(const SampleProject& project, bool large) {
  const std::string folder = ProjectPath(project);
  const std::string backup = BackupPath(project);
  if (!MakeFolder(folder) || !MakeFolder(backup) ||
      !WriteFile(folder + "/README.md",
                 std::string("# ") + project.title + "\n") ||
      !WriteFile(backup + "/backupSettings.ini", SettingsText(project.title)) ||
      !WriteFile(backup + "/Exclusions.ini", kExclusionsText)) {
    return false;
  }
  return !large || MakeLargeTree(folder);
}

bool CSample::MakeLargeTree(const std::string& folder) {
  if (!MakeFolder(folder + "/src")) return false;
  for (int m = 1; m <= kModules; ++m) {
    const std::string module = folder + "/src/module" + std::to_string(m);
    if (!MakeFolder(module)) return false;
    for (int f = 1; f <= kFilesPerModule; ++f) {
      const std::string name = "unit" + std::to_string(f);
      if (!WriteFile(module + "/" + name + ".cpp",
                     "// " + name + "\nint " + name + "() { return " +
                         std::to_string(f) + "; }\n")) {
        return false;
      }
    }
  }
  return true;
}

bool CSample::MakeSite(const std::string& folder) {
  for (const char* sub : kSiteFolders) {
    if (!MakeFolder(folder + "/" + sub)) return false;
  }
  for (const char* file : kSiteFiles) {
    if (!WriteFile(folder + "/" + file, std::string("<!-- ") + file + " -->\n"))
      return false;
  }
  return true;
}

bool CSample::EditSite(std::span<const SiteEdit> edits) {
  const std::string folder = ProjectPath(kProjects[kRestoredRow]) + "/";
  for (const SiteEdit& edit : edits) {
    const std::string path = folder + edit.file;
    if (edit.remove) {
      if (platform::DeleteFile(path)) return Fail("cannot delete " + path);
    } else if (!WriteFile(path, std::string("<!-- ") + edit.file +
                                    ", edited after a backup -->\n")) {
      return false;
    }
  }
  return true;
}

std::string CSample::RegistryText() const {
  std::string index =
      "[Project Index]\nNumber=" + std::to_string(std::size(kProjects)) + "\n";
  std::string sections;
  int number = 0;
  for (const SampleProject& project : kProjects) {
    index += std::to_string(++number) + "=" + project.title + "\n";
    sections += std::string("[") + project.title + "]\nName=" + project.folder +
                "\nPath=" + ProjectPath(project) +
                "/\nBackup=" + BackupPath(project) + "/\nDelete=0\n";
  }
  return index + sections;
}

// Handles events until `done` holds or `timeout` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() > end; }, time + 1s);
}

// wx draws the screen DC with cairo, which keeps the screen it read first
// in a shared-memory copy and hands that out again: the X server changed
// the screen behind its back, so it is told to read it afresh.
void ForgetScreenCopy(wxScreenDC& screen) {
  wxGraphicsContext* context = screen.GetGraphicsContext();
  if (context == nullptr) return;
  cairo_surface_t* surface =
      cairo_get_target(static_cast<cairo_t*>(context->GetNativeContext()));
  cairo_surface_flush(surface);
  cairo_surface_mark_dirty(surface);
}

// Copies `rect` of the screen (cut to the screen) into a PNG file.
bool SaveScreenRect(wxRect rect, const std::string& path) {
  rect.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
  if (rect.IsEmpty()) return Fail("nothing on screen for " + path);
  wxBitmap bitmap(rect.GetSize(), 24);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    ForgetScreenCopy(screen);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  if (!bitmap.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
    return Fail("cannot write " + path);
  return true;
}

// Answers every modal dialog OK without showing it, and keeps the last
// message it answered; but a dialog of the window's own that a shot waits
// for shows for real, and the shot works it from inside its modal loop.
class CDialogHook : public wxModalDialogHook {
 public:
  // Works the shown dialog and leaves it closed; false when it failed.
  using Shot = std::function<bool(wxDialog&)>;

  std::string m_lastMessage;

  // The next configuration dialog that opens runs `shot` once drawn.
  void ShowNext(Shot shot) {
    m_shot = std::move(shot);
    m_shotResult.reset();
  }
  // What the shot gave; nothing while no dialog took it.
  std::optional<bool> ShotResult() const { return m_shotResult; }

 protected:
  int Enter(wxDialog* dialog) override {
    if (m_shot && IsWindowDialog(dialog)) {
      // Runs once the modal loop has started.
      dialog->CallAfter([this, dialog, shot = std::exchange(m_shot, {})] {
        PumpFor(kDrawTime);
        m_shotResult = shot(*dialog);
        if (!PumpUntil([dialog] { return !dialog->IsModal(); }, 5s)) {
          m_shotResult = Fail("the dialog \"" +
                              std::string(dialog->GetTitle().utf8_str()) +
                              "\" stayed open");
          dialog->EndModal(wxID_CANCEL);
        }
      });
      return wxID_NONE;
    }
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
      m_lastMessage = std::string(box->GetMessage().utf8_str());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  static bool IsWindowDialog(wxDialog* dialog) {
    return dynamic_cast<CNewDlg*>(dialog) != nullptr ||
           dynamic_cast<CAddExisProjDlg*>(dialog) != nullptr ||
           dynamic_cast<CBakFormatDlg*>(dialog) != nullptr ||
           dynamic_cast<CBackupTimerDlg*>(dialog) != nullptr ||
           dynamic_cast<CCommandDlg*>(dialog) != nullptr ||
           dynamic_cast<CExclusionsTabsDlg*>(dialog) != nullptr ||
           dynamic_cast<CRestoreDlg*>(dialog) != nullptr ||
           dynamic_cast<CAboutDlg*>(dialog) != nullptr;
  }

  Shot m_shot;
  std::optional<bool> m_shotResult;
};

// What a person does to a dialog's controls, as the toolkit reports it.
// Each fails, saying so, when the dialog lacks the control.
template <typename Control>
Control* FindIn(wxWindow& dialog, int id) {
  auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
  if (control == nullptr) {
    Fail("no control " + std::to_string(id) + " in \"" +
         std::string(dialog.GetLabel().utf8_str()) + "\"");
  }
  return control;
}

void SendCommand(wxWindow& control, wxEventType type, int value) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  event.SetInt(value);
  control.GetEventHandler()->ProcessEvent(event);
}

// The whole text replaced, as a paste does; the caret at its end.
bool TypeInto(wxWindow& dialog, int id, const std::string& text) {
  auto* edit = FindIn<wxTextCtrl>(dialog, id);
  if (edit == nullptr) return false;
  edit->ChangeValue(wxString::FromUTF8(text));
  edit->SetInsertionPointEnd();
  SendCommand(*edit, wxEVT_TEXT, 0);
  return true;
}

// A click on a box: it changes, then tells.
bool Tick(wxWindow& dialog, int id) {
  auto* box = FindIn<wxCheckBox>(dialog, id);
  if (box == nullptr) return false;
  box->SetValue(!box->GetValue());
  SendCommand(*box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
  return true;
}

bool Choose(wxWindow& dialog, int id, int item) {
  auto* list = FindIn<wxChoice>(dialog, id);
  if (list == nullptr) return false;
  list->SetSelection(item);
  SendCommand(*list, wxEVT_CHOICE, item);
  return true;
}

bool PressIn(wxWindow& dialog, int id) {
  auto* button = FindIn<wxWindow>(dialog, id);
  if (button == nullptr) return false;
  SendCommand(*button, wxEVT_BUTTON, 0);
  return true;
}

// Brings the page titled `title` to the front, as a click on its tab does.
bool ShowTab(wxWindow& dialog, int tabsId, const wxString& title) {
  auto* tabs = FindIn<wxNotebook>(dialog, tabsId);
  if (tabs == nullptr) return false;
  for (size_t page = 0; page < tabs->GetPageCount(); ++page) {
    if (tabs->GetPageText(page) != title) continue;
    tabs->SetSelection(page);
    return true;
  }
  return Fail("no page \"" + std::string(title.utf8_str()) + "\"");
}

// The shots, in order, over one main window.
class CShooter {
 public:
  CShooter(CSample& sample, std::string folder)
      : m_sample(sample), m_folder(std::move(folder)) {}

  // Every shot, or with `mainWindowOnly` the main window alone under that
  // name.
  bool Run(const std::string& mainWindowOnly);

 private:
  bool ShootMainWindow(const char* name = "main-window.png");
  bool ShootProgress();
  bool StopBackup();
  bool ShootBalloon();
  bool ShootProjectDialog(int command, const std::string& title,
                          const ProjectFields& fields, const char* name);
  bool ShootExclusion();
  bool ShootFormat();
  bool ShootTimer();
  bool ShootRestore();
  bool ShootGetCommand();
  bool ShootAbout();
  bool ShootHelp();
  // Selects row `row` of the list alone and activates its project; fails
  // unless the project titled `title` became active.
  bool Activate(int row, const std::string& title);
  // Presses Backup and waits for the backup's end; fails when it did not
  // end.
  bool BackUp();
  wxWindow* Control(int id) const { return m_window->Panel()->FindWindow(id); }
  void Press(int id);
  // Sends a command of the menu bar or the action button's menu.
  void Command(int command);
  // Opens a dialog with `open` and works it with `shot`; fails unless the
  // dialog titled `title` showed and the shot went well.
  bool ShootDialog(const std::string& title, const std::function<void()>& open,
                   CDialogHook::Shot shot);
  bool Save(const wxRect& rect, const char* name) const {
    return SaveScreenRect(rect, m_folder + "/" + name);
  }
  // The whole dialog once drawn, or a failure when part of it lies off the
  // screen.
  bool SaveDialog(const wxDialog& dialog, const char* name) const;

  CSample& m_sample;
  std::string m_folder;
  COstrelDlg* m_window = nullptr;
  CDialogHook m_dialogs;
};

bool CShooter::Run(const std::string& mainWindowOnly) {
  m_dialogs.Register();
  m_window = new COstrelDlg(m_sample.RegistryPath());
  m_window->Show();
  PumpFor(150ms);
  if (!mainWindowOnly.empty()) {
    const bool shot = ShootMainWindow(mainWindowOnly.c_str());
    m_window->Destroy();
    return shot;
  }
  // Away from the screen's corner, so the balloon has room below it. Once
  // shown: the window manager places a new window where it likes.
  m_window->Move(40, 40);
  PumpFor(150ms);
  // Change Format comes last: it leaves its name on the action button.
  const bool shot =
      ShootMainWindow() && ShootProgress() && StopBackup() && ShootBalloon() &&
      // A second photo album, kept beside the sample's.
      ShootProjectDialog(cmd::kNewProject, "New Project",
                         {kNewProject.title, m_sample.ProjectPath(kNewProject),
                          m_sample.MainBackupFolder()},
                         "new-project.png") &&
      // The project removed from the list, taken back.
      ShootProjectDialog(
          cmd::kAddExistingProject, "Add Existing Project",
          {kRemovedProject.title, m_sample.ProjectPath(kRemovedProject),
           m_sample.BackupPath(kRemovedProject)},
          "add-existing-project.png") &&
      ShootExclusion() && ShootRestore() &&
      // Back to the project the other shots show.
      Activate(kShownRow, kProjects[kShownRow].title) && ShootFormat() &&
      ShootTimer() && ShootGetCommand() && ShootAbout() && ShootHelp();
  // Destroying the window joins its workers.
  m_window->Destroy();
  PumpFor(50ms);
  m_dialogs.Unregister();
  return shot;
}

void CShooter::Press(int id) {
  wxWindow* button = Control(id);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

void CShooter::Command(int command) {
  wxCommandEvent event(wxEVT_MENU, MenuItemId(command));
  event.SetEventObject(m_window);
  m_window->GetEventHandler()->ProcessEvent(event);
}

bool CShooter::ShootDialog(const std::string& title,
                           const std::function<void()>& open,
                           CDialogHook::Shot shot) {
  m_dialogs.ShowNext([title, shot = std::move(shot)](wxDialog& dialog) {
    const std::string shown(dialog.GetTitle().utf8_str());
    if (shown != title) {
      dialog.EndModal(wxID_CANCEL);
      return Fail("\"" + shown + "\" opened instead of \"" + title + "\"");
    }
    return shot(dialog);
  });
  open();
  const std::optional<bool> result = m_dialogs.ShotResult();
  // A dialog that never came leaves the shot waiting; it must not take the
  // next one.
  m_dialogs.ShowNext({});
  if (!result) return Fail("the dialog \"" + title + "\" did not open");
  PumpFor(50ms);
  return *result;
}

bool CShooter::SaveDialog(const wxDialog& dialog, const char* name) const {
  PumpFor(kDrawTime);
  const wxRect rect = dialog.GetScreenRect();
  if (!wxRect(wxPoint(0, 0), wxGetDisplaySize()).Contains(rect))
    return Fail(std::string(name) + ": the dialog lies partly off the screen");
  return Save(rect, name);
}

// Selects the row through the list control, as a click would, then
// activates it.
bool CShooter::Activate(int row, const std::string& title) {
  wxListCtrl* list = m_window->List();
  if (list->GetItemCount() <= row) return Fail("the list stayed empty");
  for (long other = 0; other < list->GetItemCount(); ++other)
    list->SetItemState(other, 0, wxLIST_STATE_SELECTED);
  list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  PumpFor(20ms);
  Press(main_id::kActivate);
  auto* shown = static_cast<wxTextCtrl*>(Control(main_id::kTitle));
  if (!PumpUntil(
          [&] {
            return Control(main_id::kBackup)->IsEnabled() &&
                   shown->GetValue() == wxString::FromUTF8(title);
          },
          5s)) {
    return Fail("the project \"" + title + "\" did not become active");
  }
  return true;
}

bool CShooter::ShootMainWindow(const char* name) {
  if (!Activate(kShownRow, kProjects[kShownRow].title)) return false;
  PumpFor(kDrawTime);
  return Save(m_window->GetScreenRect(), name);
}

bool CShooter::ShootProgress() {
  Press(main_id::kBackup);
  auto fileLine = [&]() -> wxStaticText* {
    CProgressWindow* progress = m_window->ProgressDialog().Window();
    if (progress == nullptr || !progress->IsShown()) return nullptr;
    return dynamic_cast<wxStaticText*>(
        progress->FindWindow(CProgressWindow::kFileId));
  };
  if (!PumpUntil(
          [&] {
            wxStaticText* file = fileLine();
            return file != nullptr && !file->GetLabelText().empty();
          },
          10s)) {
    return Fail("the progress window never showed a file");
  }
  PumpFor(kDrawTime);
  CProgressWindow* progress = m_window->ProgressDialog().Window();
  if (progress == nullptr || !progress->IsShown())
    return Fail("the backup ended before its progress could be shot");
  wxRect both = m_window->GetScreenRect();
  both.Union(progress->GetScreenRect());
  const bool saved = Save(both, "progress.png");
  m_window->ProgressDialog().PressStop();
  return saved;
}

// The stopped backup tells the person (error 37) and ends its worker.
bool CShooter::StopBackup() {
  if (!PumpUntil([&] { return m_window->Model().m_nBusy == 0; }, 30s))
    return Fail("the backup did not stop");
  // Not fatal: the picture is taken already.
  if (m_dialogs.m_lastMessage != FindError(Error::StoppedByUser)->text) {
    std::fprintf(stderr,
                 "ostrel_screenshots: the backup did not end as stopped "
                 "(last message: \"%s\")\n",
                 m_dialogs.m_lastMessage.c_str());
  }
  return true;
}

bool CShooter::ShootBalloon() {
  const ErrorInfo* error = FindError(Error::TitleEmpty);
  WxUi ui;
  const BalloonRef balloon =
      ui.ShowBalloonTip(ToRef(Control(main_id::kTitle)), ToRef(m_window),
                        error->caption, error->text);
  if (balloon == nullptr || CErrorBalloon::Current() == nullptr)
    return Fail("the error balloon did not show");
  PumpFor(kDrawTime);
  wxRect both = m_window->GetScreenRect();
  both.Union(CErrorBalloon::Current()->GetScreenRect());
  const bool saved = Save(both, "error-balloon.png");
  ui.CloseBalloonTip(balloon);
  return saved;
}

// The project dialog of menu command `command` (New Project or Add Existing
// Project), titled `title`: the three fields filled in, then cancelled.
bool CShooter::ShootProjectDialog(int command, const std::string& title,
                                  const ProjectFields& fields,
                                  const char* name) {
  if (!m_window->GetMenuBar()->IsEnabled(MenuItemId(command)))
    return Fail(title + " is disabled");
  return ShootDialog(
      title, [this, command] { Command(command); },
      [this, fields, name](wxDialog& dialog) {
        const bool saved =
            TypeInto(dialog, project_id::kProjectPath, fields.projectPath) &&
            TypeInto(dialog, project_id::kBackupPath, fields.backupPath) &&
            TypeInto(dialog, project_id::kTitle, fields.title) &&
            SaveDialog(dialog, name);
        return PressIn(dialog, project_id::kCancel) && saved;
      });
}

// The Backup Exclusion dialog of the active project from the button beside
// Backup: a filter typed, at most ten versions, a report after each backup,
// shot on each page (on the Linux one with two presets ticked), then closed
// with its close box.
bool CShooter::ShootExclusion() {
  if (!Control(main_id::kExclusionDialog)->IsEnabled())
    return Fail("the exclusion button is disabled");
  return ShootDialog(
      "Backup Exclusion", [this] { Press(main_id::kExclusionDialog); },
      [this](wxDialog& dialog) {
        constexpr int kLastBackupReport = 1;
        const auto& presets = LinuxExclusionPresets();
        const bool shot =
            TypeInto(dialog, exclusion_id::kFilter, ".log|.tmp") &&
            TypeInto(dialog, exclusion_id::kMaxBackups, "10") &&
            Choose(dialog, exclusion_id::kReport, kLastBackupReport) &&
            Tick(dialog, exclusion_id::kViewResult) &&
            ShowTab(dialog, exclusion_id::kTabs, "Visual Studio") &&
            SaveDialog(dialog, "backup-exclusion.png") &&
            ShowTab(dialog, exclusion_id::kTabs, "Linux") &&
            Tick(dialog, presets[0].controlId) &&
            Tick(dialog, presets[1].controlId) &&
            SaveDialog(dialog, "backup-exclusion-linux.png");
        dialog.Close();
        return shot;
      });
}

// The Backup Format dialog of the active project from the action button's
// menu, as it opens, then closed with its close box.
bool CShooter::ShootFormat() {
  return ShootDialog(
      "Backup Format", [this] { Command(cmd::kActionChangeFormat); },
      [this](wxDialog& dialog) {
        const bool saved = SaveDialog(dialog, "backup-format.png");
        dialog.Close();
        return saved;
      });
}

// The Backup Timer dialog of the active project from the action button's
// menu, an interval typed in and shot, then started; and the Manage Backup
// Timers window with that timer and a one-shot one of another project.
bool CShooter::ShootTimer() {
  const bool dialogShot = ShootDialog(
      BackupTimerDialogTemplate().caption,
      [this] { Command(cmd::kActionBackupTimer); },
      [this](wxDialog& dialog) {
        if (!Tick(dialog, timer_id::kInfinity) ||
            !TypeInto(dialog, timer_id::kHoursEdit, "1") ||
            !TypeInto(dialog, timer_id::kMinutesEdit, "30"))
          return false;
        const bool saved = SaveDialog(dialog, "backup-timer.png");
        auto* start = FindIn<wxButton>(dialog, timer_id::kStartOrDisable);
        if (start == nullptr) return false;
        SendCommand(*start, wxEVT_BUTTON, 0);
        return saved;
      });
  if (!dialogShot) return false;
  if (!m_window->Timers().Start(kProjects[0].title, 0, 45, false,
                                CBackupScheduler::Clock::now()))
    return Fail("the second timer did not start");
  Command(cmd::kBackupTimers);
  CTimersWindow& timers = m_window->TimersWindow();
  if (!PumpUntil([&] { return timers.IsShownOnScreen(); }, 5s))
    return Fail("the Manage Backup Timers window did not show");
  PumpFor(kDrawTime);
  const bool saved = SaveDialog(timers, "backup-timers.png");
  m_window->Timers().StopAll();
  timers.Hide();
  return saved;
}

bool CShooter::BackUp() {
  Press(main_id::kBackup);
  if (!PumpUntil([&] { return m_window->Model().m_nBusy == 0; }, 30s))
    return Fail("a backup of the restored project did not end");
  return true;
}

// Three versions of the site, made by the Backup button with the site
// changed between them, then the Restore dialog from the "<" beside
// Restore: the second version selected, Cleanup ticked, shot once its line
// of changes has settled, then made active with Set Active, which closes
// the dialog and names the version on the Restore button.
bool CShooter::ShootRestore() {
  if (!Activate(kRestoredRow, kProjects[kRestoredRow].title)) return false;
  for (std::span<const SiteEdit> edits : kSiteHistory) {
    if (!BackUp() || !m_sample.EditSite(edits)) return false;
    // A second apart, so the list's times tell the versions apart.
    PumpFor(1s);
  }
  if (!Control(main_id::kRestoreDialog)->IsEnabled())
    return Fail("the Restore dialog's button is disabled");
  const bool shot = ShootDialog(
      RestoreDialogTemplate().caption,
      [this] { Press(main_id::kRestoreDialog); },
      [this](wxDialog& dialog) {
        auto& restore = static_cast<CRestoreDlg&>(dialog);
        auto* list = FindIn<wxListCtrl>(dialog, restore_id::kList);
        if (list == nullptr) return false;
        if (list->GetItemCount() != std::ssize(kSiteHistory)) {
          dialog.Close();
          return Fail("the Restore dialog lists " +
                      std::to_string(list->GetItemCount()) + " versions of " +
                      std::to_string(std::size(kSiteHistory)));
        }
        list->SetItemState(kSelectedVersionRow,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        auto* cleanup = FindIn<wxCheckBox>(dialog, restore_id::kCleanup);
        const bool settled =
            cleanup != nullptr &&
            (cleanup->GetValue() || Tick(dialog, restore_id::kCleanup)) &&
            PumpUntil([&] { return !restore.ChangesLine().Comparing(); }, 10s);
        const std::string line = restore.ChangesLine().Text();
        // The sample's changes all show: a line without them tells of a
        // sample gone wrong.
        const bool saved =
            settled && line.find("replaces") != std::string::npos
                ? SaveDialog(dialog, "restore.png")
                : Fail("the line of changes reads \"" + line + "\"");
        if (!saved) {
          dialog.Close();
          return false;
        }
        return PressIn(dialog, restore_id::kSetActive);
      });
  if (!shot) return false;
  wxWindow* restore = Control(main_id::kRestore);
  if (!PumpUntil(
          [&] { return restore->GetLabel().StartsWith("Restore (C) Backup"); },
          5s)) {
    return Fail("the Restore button reads \"" +
                std::string(restore->GetLabel().utf8_str()) + "\"");
  }
  PumpFor(kDrawTime);
  return Save(m_window->GetScreenRect(), "restore-active.png");
}

// The About box over the window, closed with OK.
// Get Command for the project the other shots show, from the window's
// button with that project selected alone.
bool CShooter::ShootGetCommand() {
  if (!Activate(kShownRow, kProjects[kShownRow].title)) return false;
  return ShootDialog(
      std::string("Get Command - ") + kProjects[kShownRow].title,
      [this] { Press(main_id::kGetCommand); },
      [this](wxDialog& dialog) {
        const bool saved = SaveDialog(dialog, "get-command.png");
        dialog.EndModal(wxID_CANCEL);
        return saved;
      });
}

bool CShooter::ShootAbout() {
  return ShootDialog(
      AboutDialogTemplate().caption, [this] { Command(cmd::kAbout); },
      [this](wxDialog& dialog) {
        const bool saved = SaveDialog(dialog, "about.png");
        return PressIn(dialog, about_id::kOk) && saved;
      });
}

// The help window as Help Topics opens it, beside the main window.
bool CShooter::ShootHelp() {
  Command(cmd::kHelpTopics);
  CHelpWindow* help = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<CHelpWindow*>(window)) help = found;
  }
  if (help == nullptr) return Fail("Help Topics opened no help window");
  help->Move(80, 80);
  if (!PumpUntil([&] { return help->IsShownOnScreen(); }, 5s))
    return Fail("the help window did not show");
  PumpFor(kDrawTime);
  const wxRect rect = help->GetScreenRect();
  if (!wxRect(wxPoint(0, 0), wxGetDisplaySize()).Contains(rect))
    return Fail("the help window lies partly off the screen");
  return Save(rect, "help.png");
}

void ReportAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "ostrel_screenshots: wx assert at %s:%d in %s: %s %s\n",
               static_cast<const char*>(file.utf8_str()), line,
               static_cast<const char*>(func.utf8_str()),
               static_cast<const char*>(cond.utf8_str()),
               static_cast<const char*>(msg.utf8_str()));
}

// The toolkit's part: started after the sample, ended before it goes.
bool ShootAll(CSample& sample, const std::string& folder,
              const std::string& mainWindowOnly) {
  CGuiSession session;
  if (!session.Start("ostrel_screenshots")) return Fail("no display");
  // The default logger and assert handler open boxes nobody would close.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(ReportAssert);
  wxImage::AddHandler(new wxPNGHandler);
  wxEventLoop loop;
  wxEventLoopActivator active(&loop);
  CShooter shooter(sample, folder);
  return shooter.Run(mainWindowOnly);
}

int Main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: ostrel_screenshots FOLDER [NAME]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string mainWindowOnly = argc == 3 ? argv[2] : "";
  if (!platform::IsDirectory(folder) && platform::CreateFolder(folder)) {
    Fail("cannot make " + folder);
    return 1;
  }
  CSample sample;
  if (!sample.Make()) return 1;
  return ShootAll(sample, folder, mainWindowOnly) ? 0 : 1;
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) { return ostrel::Main(argc, argv); }
