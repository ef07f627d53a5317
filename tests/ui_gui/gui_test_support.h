// What the window's tests share: the scripted answers to modal dialogs and
// event pumping on the GUI thread (the thread the tests run on).
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class wxDialog;

namespace ostrel::testing {

// Answers modal dialogs from a script. An expected dialog is handed to its
// check (which may read its texts) and answered with the scripted id without
// being shown; an unexpected one is cancelled and fails the running test.
class CDialogScript : public wxModalDialogHook {
 public:
  using Check = std::function<void(wxDialog&)>;

  // The next modal dialog is answered with `id` after `check` saw it.
  void Expect(int id, Check check = {});
  // The next modal dialog shows for real; once it shows, `act` runs inside
  // its modal loop and works it as a person would (types, presses its
  // buttons). A dialog still open 10 s after `act` returned fails the test
  // and is cancelled.
  void ExpectShown(Check act);
  // Expected dialogs that have not come.
  size_t Pending() const { return m_expected.size(); }
  // Forgets what a failed test left behind.
  void Clear() { m_expected.clear(); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  struct Expected {
    int id;
    Check check;
    bool shown = false;
  };
  std::deque<Expected> m_expected;
};

// The script of the running test program.
CDialogScript& Dialogs();

// Handles every waiting event once.
void PumpOnce();
// Handles events until `done` holds or `timeout` passes; returns `done()`.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Handles events for a while (a shown window wants ~150 ms before input).
void PumpFor(std::chrono::milliseconds time);

// A dialog a test made, destroyed at the end of the test whatever happened.
struct DialogCloser {
  void operator()(wxDialog* dialog) const;
};
using DialogPtr = std::unique_ptr<wxDialog, DialogCloser>;

// UTF-8 text of a wx string, for comparisons.
std::string Utf8(const wxString& text);

}  // namespace ostrel::testing
