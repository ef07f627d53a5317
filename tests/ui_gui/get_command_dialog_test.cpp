// The Get Command dialog, shown for real and worked with the toolkit's
// events: what each Copy button leaves on the clipboard (read back from
// it), the build system's choice, Escape, and the copied shell line run by
// sh -c with the built program, which backs up a project whose folder has
// a blank.
#include "ui/get_command_dialog.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>

#include <memory>
#include <string>

#include "commands/get_command.h"
#include "tests/app/command_line_fixture.h"
#include "tests/ui_gui/clipboard_text.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/get_command_dialog_template.h"
#include "ui/wx_text.h"

namespace ostrel::testing {
namespace {

namespace id = get_command_id;

using CommandDialogPtr = std::unique_ptr<CCommandDlg, DialogCloser>;

const std::string kProgram = "/opt/build tools/it's \"ostrel\"";
const std::string kFolder = "/home/ann/My $Game/";

// The person picks form `index` in the drop-down list.
void ChooseForm(wxWindow& dialog, int index) {
  auto* forms = wxStaticCast(dialog.FindWindow(id::kForm), wxChoice);
  forms->SetSelection(index);
  SendCommand(forms, wxEVT_CHOICE, index);
}

CommandDialogPtr MakeDialog(const std::string& program = kProgram,
                            const std::string& folder = kFolder) {
  return CommandDialogPtr(
      new CCommandDlg(nullptr, "03", folder, "My Game", program));
}

// Each Copy button leaves its line, exactly, on the clipboard and closes
// the dialog as OK; the build system's buttons copy the chosen form.
TEST(GetCommandDialogTest, CopyButtonsPutTheirExactLineOnTheClipboard) {
  struct Case {
    int form;  // index in the list; -1: left as it opens
    int button;
    CommandForm expectedForm;
    bool byNumber;
  };
  const Case cases[] = {
      {-1, id::kCopyByNumber, CommandForm::Shell, true},
      {-1, id::kCopyByPath, CommandForm::Shell, false},
      {2, id::kCopyByPath, CommandForm::Shell, false},
      {1, id::kCopyFormByNumber, CommandForm::CMake, true},
      {1, id::kCopyFormByPath, CommandForm::CMake, false},
      {2, id::kCopyFormByNumber, CommandForm::Makefile, true},
      {2, id::kCopyFormByPath, CommandForm::Makefile, false},
      {0, id::kCopyFormByPath, CommandForm::Shell, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "form " << c.form << " button " << c.button);
    SetClipboardText("before");
    CommandDialogPtr dialog = MakeDialog();
    Dialogs().ExpectShown([&](wxDialog& shown) {
      if (c.form >= 0) ChooseForm(shown, c.form);
      PressButton(shown, c.button);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    const CommandLines lines =
        ComposeCommandLines(kProgram, "03", kFolder, c.expectedForm);
    EXPECT_EQ(ClipboardText(), c.byNumber ? lines.byNumber : lines.byPath);
  }
}

// The upper lines are the shell's whatever is chosen; the lower ones follow
// the choice, which opens on Shell.
TEST(GetCommandDialogTest, ChoiceSwitchesTheBuildSystemLines) {
  CommandDialogPtr dialog = MakeDialog();
  const CommandLines shell =
      ComposeCommandLines(kProgram, "03", kFolder, CommandForm::Shell);
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Get Command - My Game");
  EXPECT_EQ(FieldText(*dialog, id::kFormByNumber), shell.byNumber);
  const std::pair<int, CommandForm> forms[] = {
      {1, CommandForm::CMake},
      {2, CommandForm::Makefile},
      {0, CommandForm::Shell},
  };
  for (const auto& [index, form] : forms) {
    ChooseForm(*dialog, index);
    const CommandLines lines =
        ComposeCommandLines(kProgram, "03", kFolder, form);
    EXPECT_EQ(FieldText(*dialog, id::kFormByNumber), lines.byNumber);
    EXPECT_EQ(FieldText(*dialog, id::kFormByPath), lines.byPath);
    EXPECT_EQ(FieldText(*dialog, id::kByNumber), shell.byNumber);
    EXPECT_EQ(FieldText(*dialog, id::kByPath), shell.byPath);
  }
}

// No close box; Escape closes it and copies nothing.
TEST(GetCommandDialogTest, EscapeClosesWithoutCopying) {
  SetClipboardText("before");
  CommandDialogPtr dialog = MakeDialog();
  EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(dialog->HasFlag(wxSYSTEM_MENU));
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
  Dialogs().ExpectShown([](wxDialog& shown) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&shown);
    shown.GetEventHandler()->ProcessEvent(key);
  });
  dialog->ShowModal();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(ClipboardText(), "before");
}

// The line a person copies, pasted into a shell, backs the project up with
// the built program: by number and by a folder whose name has a blank.
class GetCommandRunTest : public CommandLineTest {};

TEST_F(GetCommandRunTest, CopiedShellLinesBackTheProjectUp) {
  const std::string folder = AddProject({.title = "My Game"}) + "/";
  const std::string program = std::string(OSTREL_BINARY_DIR) + "/ostrel";
  const int buttons[] = {id::kCopyByPath, id::kCopyByNumber};
  std::size_t versions = 0;
  for (int button : buttons) {
    SCOPED_TRACE(button);
    CommandDialogPtr dialog(
        new CCommandDlg(nullptr, "01", folder, "My Game", program));
    Dialogs().ExpectShown(
        [button](wxDialog& shown) { PressButton(shown, button); });
    dialog->ShowModal();
    const std::string line = ClipboardText();
    ChildProcess shell("/bin/sh", {"-c", line}, Environment({}),
                       m_tree.Path("out/sh" + std::to_string(button)));
    EXPECT_EQ(shell.WaitForExit(kChildTimeout), 0) << shell.Stderr();
    EXPECT_EQ(VersionEntries("My Game").size(), ++versions);
  }
}

}  // namespace
}  // namespace ostrel::testing
