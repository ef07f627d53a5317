// Get Command from the main window: one dialog for every selected project in
// turn, each naming its own project, and its Copy putting the line on the
// clipboard.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "tests/ui_gui/clipboard_text.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/main_window_fixture.h"
#include "ui/get_command_dialog_template.h"

namespace ostrel {
namespace {

using testing::ClipboardText;
using testing::Dialogs;
using testing::MainWindowTest;
using testing::PressButton;
using testing::Utf8;

TEST_F(MainWindowTest, GetCommandOpensForEverySelectedProjectInTurn) {
  WriteRegistry(3);
  Open();
  Select({0, 2});
  std::vector<std::string> captions;
  std::vector<std::string> byNumber;
  auto expectDialog = [&](bool copy) {
    Dialogs().ExpectShown([&, copy](wxDialog& dialog) {
      captions.push_back(Utf8(dialog.GetTitle()));
      auto* line = dynamic_cast<wxTextCtrl*>(
          dialog.FindWindow(get_command_id::kByNumber));
      ASSERT_NE(line, nullptr);
      byNumber.push_back(Utf8(line->GetValue()));
      if (copy) {
        PressButton(dialog, get_command_id::kCopyByNumber);
      } else {
        dialog.EndModal(wxID_CANCEL);
      }
    });
  };
  expectDialog(true);
  expectDialog(false);
  Press(main_id::kGetCommand);

  EXPECT_EQ(captions, (std::vector<std::string>{"Get Command - Project 1",
                                                "Get Command - Project 3"}));
  ASSERT_EQ(byNumber.size(), 2u);
  EXPECT_NE(byNumber[0].find("'#01'"), std::string::npos) << byNumber[0];
  EXPECT_NE(byNumber[1].find("'#03'"), std::string::npos) << byNumber[1];
  EXPECT_EQ(ClipboardText(), byNumber[0]);
}

}  // namespace
}  // namespace ostrel
