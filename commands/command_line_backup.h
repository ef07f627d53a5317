// CCommandLineBackup: backs up one project named by a reference, without the
// window: for the command line, for Hot Backup (one run per selected
// project) and for the timers. It lives in the engine, below the window and
// the timers, which both use it.
//
// References: "#" and a number ("#3", "#003": leading zeros ignored), or the
// project folder's path, with or without its final "/", in double quotes or
// not, compared with the registry's "Path" exactly (letter case counts).
#pragma once

#include <functional>
#include <string>

#include "core/progress.h"
#include "core/ui.h"

namespace ostrel {

class CCommandLineBackup {
 public:
  // The driver's boxes have no owner, also in a Hot Backup from the
  // window: each stands on its own.
  CCommandLineBackup(Ui& ui, Progress& progress);

  // Hot Backup: the Stop button reads "Stop Hot" and `onStopHot` runs when
  // it is pressed (the window ends the sequence).
  void SetHot(std::function<void()> onStopHot);
  // The command line's own run: the version a backup replaces is deleted
  // by a process of its own, so the caller goes on at once.
  void SetDeleteReplacedApart() { m_bDeleteApart = true; }

  // Finds the project (errors 20, 19, 22), checks it without asking (32, 7,
  // 10) and backs it up. Never throws: an error is shown without an owner.
  // Returns 0 after a finished backup, else the error number.
  int Run(const std::string& reference, const std::string& registryPath);

 private:
  Ui& m_ui;
  Progress& m_progress;
  bool m_bHot = false;
  bool m_bDeleteApart = false;
  std::function<void()> m_onStopHot;
};

}  // namespace ostrel
