// The window's questions whose Yes deletes or overwrites something, met on
// the real box: No is the default button, so a person who presses Enter out
// of habit keeps every project, setting and backup.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

#include "tests/ui_gui/main_window_fixture.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::Dialogs;
using testing::MainWindowTest;

// Enter typed on the shown box, with the pointer over it: the X server
// gives the keyboard to the window under the pointer when nothing manages
// focus.
void PressEnterOn(wxDialog& box) {
  wxUIActionSimulator keyboard;
  keyboard.MouseMove(box.GetScreenPosition() + wxPoint(20, 20));
  testing::PumpFor(50ms);
  keyboard.Char(WXK_RETURN);
}

class DeleteQuestionTest : public MainWindowTest {};

TEST_F(DeleteQuestionTest, EnterAnswersNoAndNothingIsDeleted) {
  struct Case {
    const char* caption;
    int command;
    bool selectFirst;
  } cases[] = {
      {"Delete Selected Projects...", cmd::kDeleteSelections, true},
      {"Delete All...", cmd::kDeleteAll, false},
      {"Clean Settings...", cmd::kCleanSettings, false},
      {"Remove Selected Projects...", cmd::kRemoveSelections, true},
      {"Remove Selected Projects...", cmd::kListRemoveSelections, true},
  };
  WriteRegistry(2);
  MakeGoodProject(1);
  MakeGoodProject(2);
  m_tree.Write("b1/1/main.cpp", "int v1;\n");
  Open();
  const std::string before = m_tree.Describe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Select(c.selectFirst ? std::vector<int>{0} : std::vector<int>{});
    std::string caption;
    long style = 0;
    Dialogs().ExpectShown([&](wxDialog& dialog) {
      auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
      ASSERT_NE(box, nullptr) << "not a message box";
      caption = testing::Utf8(box->GetCaption());
      style = box->GetMessageDialogStyle();
      PressEnterOn(dialog);
    });
    Command(c.command);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Dialogs().Pending(), 0u) << "no question came";

    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
    EXPECT_EQ(m_tree.Describe(), before);
    EXPECT_EQ(m_window->List()->GetItemCount(), 2);
  }
}

// A settings file that fails its check, beside what a person configured:
// Activate offers to recreate the files, which would overwrite that. Enter
// answers No, the error says why the project stays inactive, and both
// files are as they were.
TEST_F(DeleteQuestionTest, EnterKeepsSettingsFilesARecreationWouldOverwrite) {
  const std::string configured = "target\n[Exclusions]\n[Report]\n[Filter]\n";
  struct Case {
    const char* name;
    std::string settings;  // "-": missing
    std::string exclusions;
    const char* error;
  } cases[] = {
      {"settings mismatch", "[Format]\nAppName=Folders\n", configured,
       "Error #33"},
      {"exclusions mismatch", testing::kSettingsAfterFormat,
       "target\n[Filter]\n[Report]\n", "Error #34"},
      {"settings missing", "-", configured, "Error #32"},
  };
  WriteRegistry(1);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGoodProject(1);
    if (c.settings == "-") {
      std::filesystem::remove(m_tree.Path("b1/backupSettings.ini"));
    } else {
      m_tree.Write("b1/backupSettings.ini", c.settings);
    }
    m_tree.Write("b1/Exclusions.ini", c.exclusions);
    const std::string before = m_tree.Describe();
    long style = 0;
    Dialogs().ExpectShown([&](wxDialog& dialog) {
      auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
      ASSERT_NE(box, nullptr) << "not a message box";
      EXPECT_EQ(testing::Utf8(box->GetCaption()), "Reconfiguring...");
      style = box->GetMessageDialogStyle();
      PressEnterOn(dialog);
    });
    std::string error;
    Dialogs().Expect(wxID_OK, [&](wxDialog& dialog) {
      error = testing::Utf8(
          dynamic_cast<wxMessageDialogBase&>(dialog).GetMessage());
    });
    Activate(0);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Dialogs().Pending(), 0u) << "no question came";

    EXPECT_EQ(style & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    EXPECT_EQ(m_tree.Describe(), before);
    EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
  }
}

}  // namespace
}  // namespace ostrel
