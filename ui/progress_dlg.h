// The progress dialog of the window: Progress over a modeless wx window.
//
// Every call may come from a worker. ShowProgress returns once the window
// shows; the owner's content (its controls and menu bar) stays disabled
// until CloseProgress, which hides the window, re-enables what it disabled,
// resets the flags and does not wait. The owner itself stays enabled: GTK
// drops the window manager's close of a disabled window, and the owner's
// close handler must hear it to refuse it. Meanwhile the owner holds the
// keyboard, so Escape reaches it too; the close gives the keyboard back to
// the control that had it.
// SetFileLine, SetLargeFile and StepBar only store the latest state; the
// window fetches it about 20 times a second, so thousands of files a second
// cost no events. While a large file copies, the file line shows it, and
// after a second how far it is, in place of the names streaming past.
// Stop (when allowed) runs setup.onStop once on the GUI thread, then raises
// the stop flag; the button then reads "Stopping" and is disabled.
//
// Construct and destroy on the GUI thread, after the workers that use it
// have ended. The owner may be null (command-line mode with a display).
#pragma once

// Kept in this order: the weak reference needs the window classes first.
// clang-format off
#include <wx/window.h>
#include <wx/weakref.h>
// clang-format on

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/progress.h"
#include "ui/progress_window.h"

class wxWindow;

namespace ostrel {

class CProgressDlg : public Progress {
 public:
  explicit CProgressDlg(wxWindow* owner);
  ~CProgressDlg() override;
  CProgressDlg(const CProgressDlg&) = delete;
  CProgressDlg& operator=(const CProgressDlg&) = delete;

  void ShowProgress(const ProgressSetup& setup) override;
  void SetFileLine(const std::string& path) override;
  void SetLargeFile(std::shared_ptr<const CFileAmount> amount) override;
  void StepBar() override;
  bool StopRequested() const override;
  void CloseProgress() override;

  // Presses Stop as the person would (it does nothing while stopping is not
  // allowed). From any thread; used for Ctrl-C in a command-line run.
  void PressStop();

  // Runs on the GUI thread each time the window has been shown, before the
  // worker goes on: what it does happens before any work is done. Tests
  // act there, whatever the display's speed. GUI thread only.
  void SetShowObserver(std::function<void(CProgressWindow&)> observer) {
    m_showObserver = std::move(observer);
  }

  // The window, once first shown; null before. GUI thread only.
  CProgressWindow* Window() const { return m_window.get(); }

 private:
  void Open(const ProgressSetup& setup);  // GUI thread
  void Hide();                            // GUI thread
  void DisableOwnerContent();             // GUI thread
  void EnableOwnerContent();              // GUI thread
  void OnStopPressed();                   // GUI thread
  void Refresh();                         // GUI thread
  std::string FileLineText();             // GUI thread

  wxWindow* m_owner;
  // False once destroyed; read by queued closes, all on the GUI thread.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  wxWeakRef<CProgressWindow> m_window;
  // GUI thread: what Open disabled of the owner, to enable exactly that
  // again; a part destroyed meanwhile drops out.
  std::vector<wxWeakRef<wxWindow>> m_disabled;
  wxWeakRef<wxWindow> m_focusBefore;  // GUI thread: the owner's, if it had it
  bool m_ownerHeld = false;           // GUI thread
  ProgressSetup m_setup;              // GUI thread, the running show's
  bool m_stopAllowed = false;         // GUI thread
  std::function<void(CProgressWindow&)> m_showObserver;  // GUI thread

  std::atomic<bool> m_stop{false};
  std::atomic<int> m_steps{0};
  std::mutex m_fileLock;
  std::string m_file;  // under m_fileLock: the latest path
  // Under m_fileLock: the latest large file's copy, dropped once it ends.
  std::shared_ptr<const CFileAmount> m_largeFile;
};

}  // namespace ostrel
