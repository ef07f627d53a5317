// CRestoreModel: what the Restore dialog holds and its commands do, without
// the dialog. The dialog makes one over the main window's model each time
// it opens, mirrors its rows, and runs its commands: Restore, Restore Then
// Delete and Delete All on worker threads, the rest on its own thread.
//
// The dialog's view: the backups of the active project in index order,
// one row each, with the number padded by the count ("01".."12", "001"..
// "120"), the version's name and its time; a gap in the index gives an
// empty row. The selected row is the selection mark (-1: none), which a
// click on empty space clears. In hot mode (Hot Restore) the dialog closes
// after every Restore and Delete All, Set Active is off, and Stop reads
// "Stop Hot" and ends the hot sequence.
//
// One worker at a time: while one runs, the other worker commands do
// nothing (the dialog also disables their buttons).
//
// Of the main window it keeps only what its commands use (see
// RestoreDialogHost).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "commands/active_project_state.h"
#include "commands/deletion_pauses.h"
#include "commands/hot_mode.h"
#include "core/profile_file.h"
#include "core/progress.h"
#include "core/ui.h"

namespace ostrel {

// The main window's parts the Restore dialog works on: the Ui its boxes
// show through, the active project whose settings files it reads and
// writes and whose version it sets or forgets, the registry where Delete
// All marks the project deleted, and the hot mode its "Stop Hot" ends.
struct RestoreDialogHost {
  Ui& ui;
  CActiveProjectState& active;
  CProfileFile& registry;
  std::atomic<HotMode>& hotMode;
};

struct BackupRow {
  std::string number;  // column 0: "01"
  std::string name;    // column 1: the version's name
  std::string time;    // column 2: its "Time"
};

// The dialog's side: told when the rows were replaced and when a command
// closes the dialog (as its OK does). Calls come on the thread that ran the
// command, often a worker.
class RestoreDialogObserver {
 public:
  virtual ~RestoreDialogObserver() = default;
  virtual void OnBackupListChanged() {}
  virtual void OnCloseRequested() {}
};

class CRestoreModel {
 public:
  // Copies the host's active project, format and archiver path.
  // `progress` is the dialog's own progress (owned by the main window);
  // `dialog` owns the boxes the commands show.
  CRestoreModel(const RestoreDialogHost& main, Progress& progress, bool hot,
                WindowRef dialog = nullptr);
  CRestoreModel(const CRestoreModel&) = delete;
  CRestoreModel& operator=(const CRestoreModel&) = delete;

  void SetObserver(RestoreDialogObserver* observer);

  // The dialog's start-up: the Cleanup box from the file ("Cleanup" not 0),
  // the rows from the index.
  void Initialise();
  // Refresh: the rows again from the file; the selection mark is cleared.
  void FillBackupList();

  std::vector<BackupRow> Rows() const;
  int SelectionMark() const;
  void SetSelectionMark(int row);  // -1 clears it
  bool Cleanup() const;
  void SetCleanup(bool cleanup);
  bool Hot() const { return m_bHot; }
  // A worker command is running.
  bool Working() const;

  // Explore: opens the selected version's folder in the file manager, or
  // its archive with the desktop's program. Errors 11 and 38 are shown.
  void ExploreBackup();

  // Checks the version of `row` (CheckVersion), makes a missing project
  // folder, and keeps what Set Active hands to the main window (source,
  // target, the extract command's text). With `run`, also restores it with
  // the model's Cleanup, showing "Restoring" with the file line and Stop
  // ("Stop Hot" in hot mode). Throws.
  void RestoreBackup(int row, bool run);

  // Worker of Restore: writes "Cleanup", asks, restores, says "Restore
  // operation is complete.". Errors are shown; in hot mode the dialog is
  // closed whatever the outcome.
  void RestoreSelected();
  // Set Active (the dialog's thread): writes "Cleanup", checks the version
  // and makes it the main window's active version, then closes the dialog.
  // Errors are shown and the dialog stays.
  void SetActive();

  // Restore Then Delete: restores the selected version, then deletes every
  // version and empties the index. 1 when all was done; 0 when declined,
  // stopped or failed (an error is shown).
  int RestoreThenDeleteAll(const DeletionPauses& pauses = {});
  // Deletes the version of every row (names that are not a single path
  // component are passed over), a pause before each; false when Stop ended
  // it. Any format but the three deletes nothing.
  bool DeleteAllBackups(const DeletionPauses& pauses = {});
  // Delete All: every version, both settings files, the backup folder when
  // empty or agreed, "Delete" = "1" in the registry, and the project is
  // deactivated. 1 when done; 0 when declined or stopped.
  int DeleteAll(const DeletionPauses& pauses = {});

  // The two workers as the dialog starts them: the operation, then the
  // progress closed and the dialog closed when it completed (Delete All:
  // also in hot mode, whatever the outcome).
  void RunRestoreThenDelete(const DeletionPauses& pauses = {});
  void RunDeleteAll(const DeletionPauses& pauses = {});

  // The restore context, copied from the main window when made.
  const std::string m_strBackupPath;   // ending with "/"
  const std::string m_strProjectPath;  // ending with "/"
  const std::string m_strTitle;
  const std::string m_strFormat;
  const std::string m_strArchiver;  // in double quotes
  std::string m_strSelName;         // the version being restored
  std::string m_strSelPath;         // m_strBackupPath + m_strSelName
  const bool m_bHot;
  const RestoreDialogHost m_main;
  Progress& m_progress;
  const WindowRef m_pDialog;

 private:
  // The name in column 1 of `row`; empty for a row that is not there.
  std::string RowName(int row) const;
  // The selection mark, or CExcp 11.
  int SelectedRow() const;
  // Stop allowed; "Stop Hot" that ends the hot sequence in hot mode.
  ProgressSetup StopSetup() const;
  void WriteCleanupKey() const;
  // Every question of the dialog restores over or deletes files: Enter
  // answers No.
  bool Ask(const std::string& text, const std::string& caption) const;
  void RequestClose() const;
  void NotifyListChanged() const;

  mutable std::mutex m_mutex;
  std::vector<BackupRow> m_rows;
  int m_nBackups = 0;
  int m_nSelectionMark = -1;
  ActiveVersion m_version;  // what the last RestoreBackup checked
  std::atomic<bool> m_bCleanup{true};
  std::atomic<bool> m_bWorking{false};
  RestoreDialogObserver* m_pObserver = nullptr;
};

}  // namespace ostrel
