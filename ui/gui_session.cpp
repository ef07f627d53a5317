#include "ui/gui_session.h"

#include <wx/app.h>
#include <wx/init.h>

#include "ui/gui_thread.h"

namespace ostrel {

namespace {

// wx wants an application object; ours has nothing to initialise.
class COstrelWxApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

CGuiSession::~CGuiSession() {
  if (!m_bStarted) return;
  wxTheApp->OnExit();
  wxEntryCleanup();
}

bool CGuiSession::Start(const char* programName) {
  int argc = 1;
  char* argv[] = {const_cast<char*>(programName), nullptr};
  wxApp::SetInstance(new COstrelWxApp);
  if (!wxEntryStart(argc, argv)) {
    // wxEntryStart has freed the application object already.
    return false;
  }
  if (!wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    return false;
  }
  m_bStarted = true;
  return true;
}

void CGuiSession::Run() {
  if (m_bStarted) wxTheApp->OnRun();
}

void CGuiSession::Quit() {
  PostToGuiThread([] {
    if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
  });
}

}  // namespace ostrel
