// The Restore dialog's line of changes, kept up to date without blocking
// the dialog: each request compares the version with the project folder on
// a worker, and a newer request stops the running comparison and drops its
// result, so the line always speaks of the row and Cleanup state last
// chosen.
//
// GUI thread only. The worker touches no window: it posts its result.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/versions/version_restore.h"

class wxStaticText;

namespace ostrel {

class CRestoreChangesLine {
 public:
  explicit CRestoreChangesLine(wxStaticText* line);
  // Stops a running comparison and waits for it.
  ~CRestoreChangesLine();
  CRestoreChangesLine(const CRestoreChangesLine&) = delete;
  CRestoreChangesLine& operator=(const CRestoreChangesLine&) = delete;

  // What restoring `version` would change, with or without Cleanup.
  void Compare(const VersionToRestore& version, bool cleanup);
  // No row is selected.
  void ShowNoSelection();

  // A comparison is running or waiting to run.
  bool Comparing() const { return m_thread.joinable() || m_pending; }
  // The text the line shows.
  std::string Text() const;

 private:
  struct Request {
    VersionToRestore version;
    bool cleanup = false;
  };

  void Show(const std::string& text);
  // Starts the pending request on a new worker.
  void StartPending();
  // The worker's end, on the GUI thread.
  void Finished(const std::string& text);
  void StopRunning();

  wxStaticText* m_line;
  std::optional<Request> m_pending;
  // The running comparison's stop flag, shared with its worker.
  std::shared_ptr<std::atomic<bool>> m_stop;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::thread m_thread;
};

}  // namespace ostrel
