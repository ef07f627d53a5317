// CActiveProjectState: the main window's active project and the version its
// Restore button restores, without the rest of the window's model. Commands
// that only read the active project, let it go or set its version receive
// this.
//
// The active project is the project whose files the Backup, Restore and
// configuration commands use; at most one is active, none at start. It is
// read and replaced as a whole, so a worker thread and the window's thread
// never see half of one. Letting it go also forgets its version. Its two
// settings files are the ones in its backup folder, bound from the active
// project on each use, so they can never be another project's.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "projects/exclusion_settings.h"
#include "projects/project_settings.h"

namespace ostrel {

struct ActiveProject {
  std::string m_strNumber;  // the list's number text, "01"
  std::string m_strTitle;
  std::string m_strProjectPath;  // ending with "/"
  std::string m_strBackupPath;   // ending with "/"
  // Its storage format and archiver ("non" for folders, in double quotes
  // once loaded), read when its settings files are opened: empty until
  // then, so a project is made active by its first four fields alone.
  std::string m_strFormatName{};
  std::string m_strArchiverPath{};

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

// How the Restore button restores: no version set (it offers the Restore
// dialog), or the set version with or without emptying the project folder
// first.
enum class RestoreMode { NoVersion, WithoutCleanup, WithCleanup };

// Told when the active project or its version changed, on the thread that
// changed it, after the change is complete.
class ActiveProjectObserver {
 public:
  virtual ~ActiveProjectObserver() = default;
  virtual void OnActiveProjectChanged() {}
};

class CActiveProjectState {
 public:
  CActiveProjectState() = default;
  CActiveProjectState(const CActiveProjectState&) = delete;
  CActiveProjectState& operator=(const CActiveProjectState&) = delete;

  void SetObserver(ActiveProjectObserver* observer);

  ActiveProject Project() const;
  // Makes `project` the active project.
  void SetProject(const ActiveProject& project);
  // Stores the format and archiver read from the settings files in
  // `backupPath`, when that is still the active project's backup folder.
  void SetFormat(const std::string& backupPath, const std::string& format,
                 const std::string& archiver);
  // Clears the active project and its version; the mode becomes NoVersion.
  void Deactivate();

  // The active version's source, target and command (none while the mode
  // is NoVersion), read and replaced whole.
  ActiveVersion Version() const;
  void SetVersion(const ActiveVersion& version);

  // The active project's "backupSettings.ini" and "Exclusions.ini"; bound
  // to no folder while none is active.
  CProjectSettings Settings() const;
  CExclusionSettings Exclusions() const;

  // The Restore button's text: "Restore" while no version is set.
  std::string RestoreButtonText() const;
  void SetRestoreButtonText(const std::string& text);

  std::atomic<RestoreMode> m_restoreMode{RestoreMode::NoVersion};

 private:
  void NotifyChanged() const;

  mutable std::mutex m_mutex;
  ActiveProject m_project;
  ActiveVersion m_version;
  std::string m_strRestoreButtonText = "Restore";
  ActiveProjectObserver* m_pObserver = nullptr;
};

}  // namespace ostrel
