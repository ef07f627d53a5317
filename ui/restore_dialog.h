// CRestoreDlg: the Restore dialog over the active project's versions. It
// lists them (number, name, time), explores one, restores it (with or
// without Cleanup), makes it the main window's active version (Set
// Active), restores it and then deletes every version (Restore Then
// Delete), or deletes every version with the project's settings (Delete
// All). Under the list a line tells what restoring the selected version
// would change in the project folder, before anything runs.
//
// - The commands are CRestoreModel's; the dialog mirrors its rows and runs
//   Restore, Restore Then Delete and Delete All on a worker of its own, with
//   its own progress window. While one runs, the buttons that start work
//   are off and the dialog does not close (close box, Escape): the worker
//   still uses it.
// - Enter runs Set Active, the default button; a double click on a row
//   explores it. A click beside the rows clears the selection.
// - It closes itself (ShowModal gives wxID_OK) after Set Active, after a
//   completed Restore Then Delete or Delete All, and in hot mode after every
//   Restore and Delete All; the close box and Escape give wxID_CANCEL.
// - Hot mode (Hot Restore): Set Active is off, the caption names the
//   project, and Stop reads "Stop Hot" and ends the hot sequence.
//
// GUI thread only. The caller destroys it after ShowModal has returned.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "commands/deletion_pauses.h"
#include "commands/restore_model.h"
#include "ui/balloon.h"
#include "ui/progress_dlg.h"

class wxListCtrl;
class wxListEvent;
class wxMouseEvent;

namespace ostrel {

class CRestoreChangesLine;

class CRestoreDlg : public wxDialog, private RestoreDialogObserver {
 public:
  // Over `host`'s active project, as it is when the dialog is made.
  CRestoreDlg(wxWindow* parent, const RestoreDialogHost& host, bool hot);
  ~CRestoreDlg() override;

  CRestoreModel& Model() { return m_model; }
  // The progress window of the dialog's workers, which tests watch.
  CProgressDlg& RestoreProgress() { return m_progress; }
  // A worker command runs.
  bool Working() const { return m_worker.joinable(); }
  CRestoreChangesLine& ChangesLine() { return *m_changes; }
  // The pauses of the two deletions; tests shorten them.
  void SetDeletionPauses(const DeletionPauses& pauses) { m_pauses = pauses; }

 private:
  void SetUpList();
  void FitColumns(const std::vector<BackupRow>& rows);
  void AddTips();
  void BindControls();
  // The list from the model's rows, no row selected.
  void ShowRows();
  // The line of changes for the selected row and the Cleanup box.
  void ShowChanges();
  void EnableCommands(bool enable);

  void StartWorker(std::function<void()> work);
  void EndWorker();
  void CloseAsOk();

  void OnRowsClick(wxMouseEvent& event);
  bool HasListFocus() const;
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  // RestoreDialogObserver: any thread.
  void OnBackupListChanged() override;
  void OnCloseRequested() override;

  CProgressDlg m_progress;
  CRestoreModel m_model;
  wxListCtrl* m_list = nullptr;
  CBalloon m_balloon;
  std::unique_ptr<CRestoreChangesLine> m_changes;
  DeletionPauses m_pauses;
  bool m_bCloseRequested = false;  // GUI thread
  // False once the dialog goes; read by calls posted from workers.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // The running worker; joinable from its start until its end has been
  // handled here. Declared last: it ends before what it uses goes.
  std::thread m_worker;
};

}  // namespace ostrel
