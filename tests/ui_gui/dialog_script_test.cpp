// The script that works modal dialogs: a dialog expected as shown really
// shows and takes the test's clicks inside its modal loop.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel::testing {
namespace {

TEST(DialogScript, ShownDialogRunsItsModalLoopAndTakesClicks) {
  DialogPtr dialog(new wxDialog(nullptr, wxID_ANY, "Shown"));
  auto* ok = new wxButton(dialog.get(), wxID_OK, "OK");
  bool wasShown = false;
  Dialogs().ExpectShown([&](wxDialog& shown) {
    wasShown = shown.IsShown() && shown.IsModal();
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(press);
  });
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_TRUE(wasShown);
  EXPECT_EQ(Dialogs().Pending(), 0u);
}

}  // namespace
}  // namespace ostrel::testing
