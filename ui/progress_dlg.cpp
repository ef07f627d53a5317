#include "ui/progress_dlg.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ui/gui_thread.h"

namespace ostrel {

CProgressDlg::CProgressDlg(wxWindow* owner) : m_owner(owner) {}

CProgressDlg::~CProgressDlg() {
  *m_alive = false;
  if (m_window) {
    Hide();
    m_window->Destroy();
  }
}

void CProgressDlg::ShowProgress(const ProgressSetup& setup) {
  m_stop = false;
  m_steps = 0;
  {
    std::lock_guard guard(m_fileLock);
    m_file.clear();
    m_largeFile.reset();
  }
  try {
    RunOnGuiThread([&] { Open(setup); });
  } catch (const GuiGone&) {
    // Nothing to show on any more; the operation runs on unseen.
  }
}

void CProgressDlg::Open(const ProgressSetup& setup) {
  if (!m_window) {
    m_window = new CProgressWindow(
        m_owner, [this] { OnStopPressed(); }, [this] { Refresh(); });
  }
  m_setup = setup;
  m_stopAllowed = setup.stopAllowed;
  DisableOwnerContent();
  m_window->Start(setup);
  if (m_showObserver) m_showObserver(*m_window);
}

void CProgressDlg::SetFileLine(const std::string& path) {
  std::lock_guard guard(m_fileLock);
  m_file = path;
}

void CProgressDlg::SetLargeFile(std::shared_ptr<const CFileAmount> amount) {
  std::lock_guard guard(m_fileLock);
  m_largeFile = std::move(amount);
}

void CProgressDlg::StepBar() { ++m_steps; }

bool CProgressDlg::StopRequested() const { return m_stop.load(); }

void CProgressDlg::CloseProgress() {
  m_stop = false;
  // A close still queued when the dialog goes away must not touch it.
  PostToGuiThread([this, alive = m_alive] {
    if (*alive) Hide();
  });
}

void CProgressDlg::Hide() {
  m_stopAllowed = false;
  m_setup = ProgressSetup();
  if (m_window) m_window->Finish();
  EnableOwnerContent();
}

// The owner's own children and its menu bar go out of reach; windows it
// owns (this progress window, a dialog over it) are children too in wx and
// keep working. A part already disabled is left to whoever disabled it.
void CProgressDlg::DisableOwnerContent() {
  if (m_owner == nullptr || m_ownerHeld) return;
  m_ownerHeld = true;
  std::vector<wxWindow*> parts(m_owner->GetChildren().begin(),
                               m_owner->GetChildren().end());
  // The menu bar is the frame's, but no child of it in wx.
  if (auto* frame = dynamic_cast<wxFrame*>(m_owner)) {
    if (wxMenuBar* menuBar = frame->GetMenuBar()) parts.push_back(menuBar);
  }
  wxWindow* focus = wxWindow::FindFocus();
  if (focus != nullptr && wxGetTopLevelParent(focus) == m_owner)
    m_focusBefore = focus;
  for (wxWindow* part : parts) {
    if (part->IsTopLevel() || !part->IsThisEnabled()) continue;
    part->Disable();
    m_disabled.emplace_back(part);
  }
  // GTK takes the keyboard from a control it disables, and keys then reach
  // nothing of the owner. The owner holds it itself meanwhile: Escape still
  // reaches its close handling, and no other key finds a control.
  if (m_owner->IsTopLevel()) {
    m_owner->SetCanFocus(true);
    m_owner->SetFocus();
  }
}

void CProgressDlg::EnableOwnerContent() {
  if (!m_ownerHeld) return;
  for (const wxWeakRef<wxWindow>& part : m_disabled) {
    if (part) part->Enable();
  }
  m_disabled.clear();
  // As wx makes every top-level window: its controls take the keyboard.
  if (m_owner->IsTopLevel()) m_owner->SetCanFocus(false);
  if (m_focusBefore && m_focusBefore->IsEnabled()) m_focusBefore->SetFocus();
  m_focusBefore = nullptr;
  m_ownerHeld = false;
}

void CProgressDlg::OnStopPressed() {
  if (!m_stopAllowed) return;
  m_stopAllowed = false;  // a second press does nothing
  if (m_setup.onStop) m_setup.onStop();
  m_stop = true;
  if (m_window) m_window->ShowStopping();
}

void CProgressDlg::PressStop() {
  PostToGuiThread([this, alive = m_alive] {
    if (*alive) OnStopPressed();
  });
}

void CProgressDlg::Refresh() {
  if (!m_window) return;
  if (m_setup.showFile) m_window->ShowFile(wxString::FromUTF8(FileLineText()));
  m_window->SetBarPosition(m_steps.load());
}

// A large file under way stands for the names the walk queues meanwhile,
// so a long copy neither looks like a hang nor goes blank at a folder's end.
std::string CProgressDlg::FileLineText() {
  std::lock_guard guard(m_fileLock);
  if (m_largeFile && m_largeFile->Ended()) m_largeFile.reset();
  if (!m_largeFile) return m_file;
  return FileAmountText(*m_largeFile, CFileAmount::Clock::now());
}

}  // namespace ostrel
