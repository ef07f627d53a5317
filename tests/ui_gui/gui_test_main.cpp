// The window's test program: starts wx on this (the main) thread, answers
// modal dialogs from the tests' script, turns wx asserts into test failures,
// and runs the tests between event pumps.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <thread>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel::testing {

namespace {

class CGuiTestApp : public wxApp {
 public:
  // No command line of its own: the test flags are gone already.
  bool OnInit() override { return true; }

  CDialogScript m_dialogs;
};

void FailOnAssert(const wxString& file, int line, const wxString& func,
                  const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(Utf8(file).c_str(), line)
      << "wx assert in " << Utf8(func) << ": " << Utf8(cond) << " "
      << Utf8(msg);
}

}  // namespace

void CDialogScript::Expect(int id, Check check) {
  m_expected.push_back({id, std::move(check)});
}

void CDialogScript::ExpectShown(Check act) {
  m_expected.push_back({wxID_NONE, std::move(act), true});
}

int CDialogScript::Enter(wxDialog* dialog) {
  if (m_expected.empty()) {
    ADD_FAILURE() << "unexpected modal dialog \"" << Utf8(dialog->GetTitle())
                  << "\" (" << Utf8(dialog->GetClassInfo()->GetClassName())
                  << ")";
    return wxID_CANCEL;
  }
  Expected next = std::move(m_expected.front());
  m_expected.pop_front();
  if (next.shown) {
    // Runs once the modal loop has started and the dialog has drawn.
    dialog->CallAfter([dialog, act = std::move(next.check)] {
      using namespace std::chrono_literals;
      PumpFor(150ms);
      act(*dialog);
      if (!PumpUntil([dialog] { return !dialog->IsModal(); }, 10s)) {
        ADD_FAILURE() << "dialog \"" << Utf8(dialog->GetTitle())
                      << "\" stayed open";
        dialog->EndModal(wxID_CANCEL);
      }
    });
    return wxID_NONE;
  }
  if (next.check) next.check(*dialog);
  return next.id;
}

CDialogScript& Dialogs() {
  return static_cast<CGuiTestApp*>(wxApp::GetInstance())->m_dialogs;
}

void PumpOnce() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop != nullptr) loop->YieldFor(wxEVT_CATEGORY_ALL);
}

bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    PumpOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  PumpUntil([&] { return std::chrono::steady_clock::now() > end; },
            time + std::chrono::seconds(1));
}

void DialogCloser::operator()(wxDialog* dialog) const {
  dialog->Destroy();
  PumpOnce();
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

}  // namespace ostrel::testing

// GTK, D-Bus and font caches keep some start-up memory for the process's
// life on purpose; only leaks of our own code should fail the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libfontconfig.so\n"
         "leak:libpango\n"
         "leak:libatk\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  wxApp::SetInstance(new ostrel::testing::CGuiTestApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wx: no display?\n");
    return 1;
  }
  // The default logger opens modal boxes; tests must never wait on one.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxSetAssertHandler(ostrel::testing::FailOnAssert);
  int result = 1;
  if (wxTheApp->CallOnInit()) {
    ostrel::testing::Dialogs().Register();
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    result = RUN_ALL_TESTS();
    ostrel::testing::Dialogs().Unregister();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();
  return result;
}
