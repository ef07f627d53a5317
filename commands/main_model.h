// CMainModel: what the main window owns and its commands work on, without
// the window. The window (or a test) constructs one with its Ui, its
// Progress and its own reference as the owner of every box, mirrors the
// project list and the active project, and runs the commands over it.
//
// The active project is the project whose files the Backup, Restore and
// configuration commands use; at most one is active, none at start. It is
// read and replaced as a whole, so a worker thread and the window's thread
// never see half of one.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/profile_file.h"
#include "core/progress.h"
#include "core/ui.h"
#include "projects/project_list.h"

namespace ostrel {

struct ActiveProject {
  std::string m_strNumber;  // the list's number text, "01"
  std::string m_strTitle;
  std::string m_strProjectPath;  // ending with "/"
  std::string m_strBackupPath;   // ending with "/"

  bool IsActive() const { return !m_strProjectPath.empty(); }
};

// The version the Restore button restores, set by the Restore dialog's Set
// Active and forgotten with the active project. The command is the extract
// command as a person reads it (archives only); the restore itself is
// rebuilt from the source each time.
struct ActiveVersion {
  std::string m_strRestoreSource;   // backup folder + the version's name
  std::string m_strRestoreTarget;   // the project folder
  std::string m_strRestoreCommand;  // archives: the extract command's text
};

// The window's side of the model: told when the active project changed
// (so its fields and the details panel follow) and when a command ends the
// program. Calls come on the thread that made the change.
class MainModelObserver {
 public:
  virtual ~MainModelObserver() = default;
  virtual void OnActiveProjectChanged() {}
  // `asCloseBox`: close as the close box does (the timers are asked);
  // otherwise the window goes at once, as the tray's Exit does.
  virtual void OnCloseRequested(bool asCloseBox) { (void)asCloseBox; }
};

class CMainModel {
 public:
  // Points m_pRegistry at `iniPath` and creates the registry file, empty,
  // when it does not exist. The settings files are bound on activation.
  CMainModel(std::string iniPath, Ui& ui, Progress& progress,
             WindowRef owner = nullptr);
  CMainModel(const CMainModel&) = delete;
  CMainModel& operator=(const CMainModel&) = delete;

  void SetObserver(MainModelObserver* observer);

  ActiveProject Active() const;
  // Makes `project` the active project.
  void SetActive(const ActiveProject& project);
  // Clears the active project and the active version.
  void Deactivate();

  // The active version's source, target and command (none while
  // m_nRestoreMode is -1), read and replaced whole.
  ActiveVersion RestoreState() const;
  void SetRestoreState(const ActiveVersion& version);

  // The Restore button's text: "Restore" while no version is set.
  std::string RestoreButtonText() const;
  void SetRestoreButtonText(const std::string& text);

  // Ends the program the way the window would (see the observer).
  void RequestClose(bool asCloseBox);

  Ui& m_ui;
  Progress& m_progress;
  WindowRef m_pOwner;

  const std::string m_strIniPath;
  std::unique_ptr<CProfileFile> m_pRegistry;
  std::unique_ptr<CProfileFile> m_pSettings;    // active: backupSettings.ini
  std::unique_ptr<CProfileFile> m_pExclusions;  // active: Exclusions.ini

  CProjectList m_list;

  // The active project's storage format and archiver ("non" for folders,
  // in double quotes once loaded), read when its files are opened.
  std::string m_strFormatName;
  std::string m_strArchiverPath;
  // The filter lines the Backup Exclusion dialog last saved since start-up.
  std::string m_strExclusionLines;

  // -1 no version set, 0 set without Cleanup, 1 set with Cleanup.
  std::atomic<int> m_nRestoreMode{-1};
  // -1 no hot sequence, 1 Hot Backup, 0 Hot Restore.
  std::atomic<int> m_nHotMode{-1};
  // Worker tasks now running.
  std::atomic<int> m_nBusy{0};
  // The Restore dialog opened by the window's "<" button is showing.
  std::atomic<bool> m_bRestoreOpen{false};

 private:
  void NotifyActiveChanged() const;

  mutable std::mutex m_mutex;
  ActiveProject m_active;
  ActiveVersion m_restore;
  std::string m_strRestoreButtonText = "Restore";
  MainModelObserver* m_pObserver = nullptr;
};

}  // namespace ostrel
