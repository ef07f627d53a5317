// The New Project and Add Existing Project dialogs, shown for real and worked
// as a person works them: typing into the fields, pressing the buttons,
// clicking a field, moving the window, answering the folder picker.
#include "ui/project_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error_table.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/error_balloon.h"
#include "ui/project_dialog_template.h"
#include "ui/wx_ui.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::ClickOn;
using testing::DialogCloser;
using testing::Dialogs;
using testing::FieldText;
using testing::PressButton;
using testing::PumpFor;
using testing::PumpUntil;
using testing::TempTree;
using testing::TypeInto;
using testing::Utf8;
namespace id = project_id;

// Each test's dialog goes to DialogCloser once its pointer leaves scope, so it is released even
// when an ASSERT inside a worked-dialog lambda returns early.
template <typename Dialog>
using Owned = std::unique_ptr<Dialog, DialogCloser>;

// The id must name a wxTextCtrl child of `dialog`; the static_cast does no check, so any other id
// gives a pointer that must not be used.
wxTextCtrl* Field(wxWindow& dialog, int fieldId) {
  return static_cast<wxTextCtrl*>(dialog.FindWindow(fieldId));
}

// Enter typed on the keyboard while `control` has the focus.
void PressEnter(wxWindow* control) {
  // Focus comes first so the simulated key reaches this field and not whichever control held the
  // focus before.
  control->SetFocus();
  wxUIActionSimulator keyboard;
  // The pointer is put 4 px inside the control's top-left corner, and the pump lets the focus and
  // the move be handled before the key arrives.
  keyboard.MouseMove(control->GetScreenRect().GetPosition() + wxPoint(4, 4));
  PumpFor(50ms);
  // The 100 ms pump after the key lets the dialog act on Enter, which may end a modal dialog,
  // before the caller goes on.
  keyboard.Char(WXK_RETURN);
  PumpFor(100ms);
}

// The balloon's title and text, as its labels show them, without the line
// breaks their wrapping put in place of blanks.
std::vector<std::string> BalloonLines(CErrorBalloon& balloon) {
  // Labels are collected in child order; the tests expect the balloon's title first, then its
  // text. A wrapped label "Unacceptable\nCharacter ' ; '" comes back as "Unacceptable Character '
  // ; '".
  std::vector<std::string> lines;
  for (wxWindow* child : balloon.GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) {
      std::string line = Utf8(label->GetLabel());
      std::replace(line.begin(), line.end(), '\n', ' ');
      lines.push_back(line);
    }
  }
  return lines;
}

// The window's Ui, noting the folder each picker is asked to open at: GTK's
// picker keeps it where no wx call reads it back.
class CPickerWatch : public WxUi {
 public:
  // The start folder is noted before the real picker runs, so a cancelled picker is recorded just
  // as a confirmed one is.
  std::optional<std::string> PickFolder(WindowRef owner,
                                        const std::string& prompt,
                                        const std::string& start) override {
    m_starts.push_back(start);
    return WxUi::PickFolder(owner, prompt, start);
  }
  std::vector<std::string> m_starts;
};

// What a person's choice in the picker leaves behind. GTK's SetPath only
// moves the picker's view; the path GetPath reports is the base class's.
void Pick(wxDirDialog& picker, const std::string& folder) {
  // The qualified call skips the GTK override and sets the path the dialog reads back through
  // GetPath, so an OK answer returns `folder`.
  picker.wxDirDialogBase::SetPath(wxString::FromUTF8(folder));
}

// Each test gets a fresh temporary tree and a list that already holds one project, "Listed", whose
// folders are listed/p and listed/b. The clash cases rely on both.
class ProjectDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tree gives the tests a project folder with a versions subfolder, a main backup folder
    // that already holds "Taken", an unrelated "other" folder and the listed project's two
    // folders.
    m_tree.Make(
        "project/versions/\nbackups/Taken/old.txt\nother/\nlisted/p/\nlisted/"
        "b/");
    // The listed row keeps its paths with a trailing slash; the tests then reach it with "LISTED"
    // as a title and "LISTED/B" as a backup path.
    m_list.InsertProjectRow("Listed", "p", m_tree.Path("listed/p") + "/",
                            m_tree.Path("listed/b") + "/");
  }
  void TearDown() override {
    // A balloon still up from a failed test is dismissed, so the next test starts with no current
    // balloon.
    if (CErrorBalloon* showing = CErrorBalloon::Current())
      CErrorBalloon::Dismiss(showing->Token());
    // Pending counts dialogs a test expected that never appeared; Clear drops any left over so
    // they cannot answer a later test's dialogs.
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
  }

  // Add Existing gets no main backup folder and opens with an empty backup field; New Project gets
  // backups/ with its trailing slash, which it prefills.
  Owned<CProjectDlg> Make(ProjectDialogKind kind) {
    if (kind == ProjectDialogKind::AddExisting)
      return Owned<CProjectDlg>(new CAddExisProjDlg(nullptr, m_ui, m_list));
    return Owned<CProjectDlg>(
        new CNewDlg(nullptr, m_ui, m_list, m_tree.Path("backups") + "/"));
  }

  // Shows `dialog` modally while `act` works it; the dialog's result.
  static int Run(CProjectDlg& dialog,
                 const std::function<void(CProjectDlg&)>& act) {
    // ShowModal blocks until the dialog ends, so `act` is registered first and run from inside the
    // modal loop once the dialog appears; every `act` here ends by confirming or cancelling.
    Dialogs().ExpectShown([&](wxDialog&) { act(dialog); });
    return dialog.ShowModal();
  }

  TempTree m_tree;
  CProjectList m_list;
  CPickerWatch m_ui;
};

TEST_F(ProjectDialogTest, NewProjectMakesTheBackupFolderInTheMainOne) {
  Owned<CProjectDlg> dialog = Make(ProjectDialogKind::NewProject);
  std::string prefilled;
  const int result = Run(*dialog, [&](CProjectDlg& shown) {
    EXPECT_EQ(Utf8(shown.GetTitle()), "New Project");
    EXPECT_EQ(Utf8(shown.FindWindow(id::kConfirm)->GetLabel()), "OK");
    prefilled = FieldText(shown, id::kBackupPath);
    // The title's blanks are trimmed on confirm: "  Site  " becomes "Site", both in the field and
    // in Confirmed.
    TypeInto(shown, id::kTitle, "  Site  ");
    TypeInto(shown, id::kProjectPath, m_tree.Path("project") + "/");
    PressButton(shown, id::kConfirm);
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(prefilled, m_tree.Path("backups") + "/");
  EXPECT_EQ(FieldText(*dialog, id::kTitle), "Site");
  const ProjectFields confirmed = dialog->Confirmed();
  EXPECT_EQ(confirmed.title, "Site");
  EXPECT_EQ(confirmed.projectPath, m_tree.Path("project"));
  // For a new project the backup folder is the main one plus the title: backups/ and "Site" give
  // backups/Site, and the project path loses its trailing slash.
  EXPECT_EQ(confirmed.backupPath, m_tree.Path("backups/Site"));
  // The dialog only decides; the main window makes the folder.
  EXPECT_FALSE(std::filesystem::exists(m_tree.Path("backups/Site")));
}

TEST_F(ProjectDialogTest, EveryControlLiesInsideTheWindow) {
  Owned<CProjectDlg> dialog = Make(ProjectDialogKind::NewProject);
  // The client rectangle starts at the origin and children's rectangles are relative to the client
  // area, so Contains checks that each control sits wholly inside it.
  const wxRect client(dialog->GetClientSize());
  for (wxWindow* control : dialog->GetChildren()) {
    SCOPED_TRACE(control->GetId());
    EXPECT_TRUE(client.Contains(control->GetRect()));
  }
}

// Enter in a field presses the default button, Add.
TEST_F(ProjectDialogTest, AddExistingTakesTheBackupFolderAsEntered) {
  Owned<CProjectDlg> dialog = Make(ProjectDialogKind::AddExisting);
  std::string prefilled = "unread";
  const int result = Run(*dialog, [&](CProjectDlg& shown) {
    EXPECT_EQ(Utf8(shown.GetTitle()), "Add Existing Project");
    EXPECT_EQ(Utf8(shown.FindWindow(id::kConfirm)->GetLabel()), "Add");
    prefilled = FieldText(shown, id::kBackupPath);
    TypeInto(shown, id::kTitle, "Old Site");
    TypeInto(shown, id::kProjectPath, m_tree.Path("project"));
    TypeInto(shown, id::kBackupPath, m_tree.Path("other") + "/");
    // Add is the default button, so Enter in the backup field ends the dialog with wxID_OK.
    PressEnter(Field(shown, id::kBackupPath));
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(prefilled, "");
  const ProjectFields confirmed = dialog->Confirmed();
  EXPECT_EQ(confirmed.title, "Old Site");
  EXPECT_EQ(confirmed.projectPath, m_tree.Path("project"));
  // Here the backup folder is taken as typed, without the title added; only the trailing slash
  // goes: other/ gives other.
  EXPECT_EQ(confirmed.backupPath, m_tree.Path("other"));
}

TEST_F(ProjectDialogTest,
       AFieldErrorShowsItsBalloonThereAndKeepsTheDialogOpen) {
  const std::string project = m_tree.Path("project");
  const std::string backups = m_tree.Path("backups");
  const std::string other = m_tree.Path("other");
  struct Case {
    const char* what;
    ProjectDialogKind kind;
    std::string title;
    std::string projectPath;
    std::string backupPath;
    int field;
    std::string balloonTitle;
    // Each case names the field whose balloon should show, the balloon's title and the table entry
    // whose text follows it.
    Error error;
  } cases[] = {
      {"blank title", ProjectDialogKind::NewProject, "   ", project, backups,
       id::kTitle, "New Project...", Error::TitleEmpty},
      {"semicolon", ProjectDialogKind::NewProject, " Si;te ", project, backups,
       id::kTitle, "Unacceptable Character ' ; '", Error::ForbiddenCharacter},
      {"question mark", ProjectDialogKind::AddExisting, "Site?", project, other,
       id::kTitle, "Unacceptable Character ' ? '", Error::ForbiddenCharacter},
      {"title listed", ProjectDialogKind::NewProject, "LISTED", project,
       backups, id::kTitle, "New Project...", Error::TitleAlreadyExists},
      {"no project folder", ProjectDialogKind::NewProject, "Site",
       m_tree.Path("missing"), backups, id::kProjectPath, "New Project...",
       Error::ProjectPathDoesNotExist},
      {"no backup folder", ProjectDialogKind::AddExisting, "Site", project,
       m_tree.Path("missing"), id::kBackupPath, "New Project...",
       Error::BackupPathDoesNotExist},
      {"network path", ProjectDialogKind::AddExisting, "Site", project,
       "/" + other, id::kBackupPath, "New Project...",
       Error::BackupPathOverNetwork},
      {"same folder twice", ProjectDialogKind::NewProject, "Site", other, other,
       id::kBackupPath, "New Project...", Error::ProjectPathSameAsBackupPath},
      {"backup inside the project", ProjectDialogKind::AddExisting, "Site",
       project, project + "/versions", id::kBackupPath, "New Project...",
       Error::PathsInsideEachOther},
      {"title folder taken", ProjectDialogKind::NewProject, "Taken", project,
       backups, id::kTitle, "New Project...",
       Error::TitleFolderExistsInBackupPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog per case, so no balloon or typed text carries over from the previous one.
    Owned<CProjectDlg> dialog = Make(c.kind);
    const int result = Run(*dialog, [&](CProjectDlg& shown) {
      TypeInto(shown, id::kTitle, c.title);
      TypeInto(shown, id::kProjectPath, c.projectPath);
      TypeInto(shown, id::kBackupPath, c.backupPath);
      PressButton(shown, id::kConfirm);

      // Still modal after Confirm shows the error kept the dialog open.
      EXPECT_TRUE(shown.IsModal());
      CErrorBalloon* balloon = CErrorBalloon::Current();
      ASSERT_NE(balloon, nullptr);
      wxWindow* field = shown.FindWindow(c.field);
      EXPECT_EQ(balloon->GetParent(), field);
      // The balloon sits 10 px right of and 15 px below the field's top-left corner on screen.
      EXPECT_EQ(balloon->GetScreenPosition(),
                field->GetScreenPosition() + wxPoint(10, 15));
      const std::vector<std::string> expected{c.balloonTitle,
                                              FindError(c.error)->text};
      EXPECT_EQ(BalloonLines(*balloon), expected);
      // The fields stay as entered, only the title loses its blanks.
      EXPECT_EQ(FieldText(shown, id::kTitle), TrimProjectTitle(c.title));
      EXPECT_EQ(FieldText(shown, id::kProjectPath), c.projectPath);
      EXPECT_EQ(FieldText(shown, id::kBackupPath), c.backupPath);
      // Cancel ends the modal loop so ShowModal returns and the next case can run.
      PressButton(shown, id::kCancel);
    });
    EXPECT_EQ(result, wxID_CANCEL);
  }
}

TEST_F(ProjectDialogTest, ABackupFolderInUseInOtherLetterCaseIsRefusedInABox) {
  Owned<CProjectDlg> dialog = Make(ProjectDialogKind::AddExisting);
  // The path differs from the listed backup folder only in letter case, and it is refused in a
  // message box rather than a balloon.
  const std::string inUse = m_tree.Path("LISTED/B");
  std::string text;
  std::string caption;
  wxWindow* owner = nullptr;
  const int result = Run(*dialog, [&](CProjectDlg& shown) {
    // The box is answered with OK; its text, caption and parent are kept for the checks after the
    // dialog ends.
    Dialogs().Expect(wxID_OK, [&](wxDialog& box) {
      text = Utf8(static_cast<wxMessageDialogBase&>(box).GetMessage());
      caption = Utf8(box.GetTitle());
      owner = box.GetParent();
    });
    TypeInto(shown, id::kTitle, "Again");
    TypeInto(shown, id::kProjectPath, m_tree.Path("project"));
    TypeInto(shown, id::kBackupPath, inUse);
    PressButton(shown, id::kConfirm);
    EXPECT_TRUE(shown.IsModal());
    EXPECT_EQ(CErrorBalloon::Current(), nullptr);
    EXPECT_EQ(FieldText(shown, id::kBackupPath), inUse);
    PressButton(shown, id::kCancel);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(text, "Error #36 Backup path already use!");
  EXPECT_EQ(caption, "New Project");
  // The box is owned by the project dialog, not by the desktop.
  EXPECT_EQ(owner, dialog.get());
}

TEST_F(ProjectDialogTest, TheBalloonClosesWhenAFieldIsClickedOrTheDialogMoves) {
  const std::function<void(CProjectDlg&)> turnBack[] = {
      [](CProjectDlg& shown) { ClickOn(shown.FindWindow(id::kProjectPath)); },
      [](CProjectDlg& shown) {
        // Moving by (40, 30) is the second way of turning the balloon away.
        shown.Move(shown.GetPosition() + wxPoint(40, 30));
      },
  };
  Owned<CProjectDlg> dialog = Make(ProjectDialogKind::NewProject);
  const int result = Run(*dialog, [&](CProjectDlg& shown) {
    for (const auto& act : turnBack) {
      // With the title empty, each Confirm raises a fresh balloon before the next way of closing
      // it is tried.
      PressButton(shown, id::kConfirm);  // the title is empty
      ASSERT_NE(CErrorBalloon::Current(), nullptr);
      act(shown);
      // Up to 3 s is allowed, since the balloon's closing is checked only by pumping until it is
      // gone.
      EXPECT_TRUE(
          PumpUntil([] { return CErrorBalloon::Current() == nullptr; }, 3s));
    }
    PressButton(shown, id::kCancel);
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(ProjectDialogTest, BrowseStartsAtTheFieldsFolderAndTakesThePick) {
  struct Case {
    ProjectDialogKind kind;
    int button;
    int field;
    std::string prompt;
  } cases[] = {
      {ProjectDialogKind::NewProject, id::kBrowseProject, id::kProjectPath,
       "Please select project folder:"},
      {ProjectDialogKind::NewProject, id::kBrowseBackup, id::kBackupPath,
       "Please select main backup folder:"},
      {ProjectDialogKind::AddExisting, id::kBrowseProject, id::kProjectPath,
       "Please select project folder:"},
      {ProjectDialogKind::AddExisting, id::kBrowseBackup, id::kBackupPath,
       "Please backup folder:"},
  };
  const std::string start = m_tree.Path("project");
  const std::string picked = m_tree.Path("other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt + " " + std::to_string(c.button));
    Owned<CProjectDlg> dialog = Make(c.kind);
    const int result = Run(*dialog, [&](CProjectDlg& shown) {
      // The folder typed into the field is where the first picker should open.
      TypeInto(shown, c.field, start);
      std::string prompt;
      wxWindow* owner = nullptr;
      Dialogs().Expect(wxID_OK, [&](wxDialog& seen) {
        auto& picker = dynamic_cast<wxDirDialog&>(seen);
        prompt = Utf8(picker.GetMessage());
        owner = picker.GetParent();
        // The picker is answered OK with `picked`, so the field should then hold that folder.
        Pick(picker, picked);
      });
      PressButton(shown, c.button);
      EXPECT_EQ(prompt, c.prompt);
      EXPECT_EQ(owner, &shown);
      EXPECT_EQ(FieldText(shown, c.field), picked);

      // A cancelled picker, opened where the pick lies, leaves it alone.
      Dialogs().Expect(wxID_CANCEL);
      PressButton(shown, c.button);
      EXPECT_EQ(FieldText(shown, c.field), picked);
      // Both start folders were noted in order: first the typed one, then the picked one.
      const std::vector<std::string> starts{start, picked};
      EXPECT_EQ(m_ui.m_starts, starts);
      m_ui.m_starts.clear();
      PressButton(shown, id::kCancel);
    });
    EXPECT_EQ(result, wxID_CANCEL);
  }
}

TEST_F(ProjectDialogTest, CancelEscapeAndCloseBoxEndWithNothingConfirmed) {
  const std::function<void(CProjectDlg&)> leave[] = {
      [](CProjectDlg& shown) { PressButton(shown, id::kCancel); },
      [](CProjectDlg& shown) {
        // Escape is sent as the key hook event the title field would get, the route a real Escape
        // keypress takes.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(shown.FindWindow(id::kTitle));
        shown.FindWindow(id::kTitle)->GetEventHandler()->ProcessEvent(escape);
      },
      [](CProjectDlg& shown) { shown.Close(); },
  };
  for (const auto& act : leave) {
    Owned<CProjectDlg> dialog = Make(ProjectDialogKind::NewProject);
    const int result = Run(*dialog, [&](CProjectDlg& shown) {
      // A balloon is raised first, so each way out is also shown to take the balloon down with the
      // dialog.
      PressButton(shown, id::kConfirm);  // the title is empty
      ASSERT_NE(CErrorBalloon::Current(), nullptr);
      TypeInto(shown, id::kTitle, "Site");
      TypeInto(shown, id::kProjectPath, m_tree.Path("project"));
      act(shown);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The balloon is a window of its own: it goes with the dialog.
    EXPECT_EQ(CErrorBalloon::Current(), nullptr);
    // Confirmed stays empty even though a valid title and project path were typed before leaving.
    EXPECT_EQ(dialog->Confirmed().title, "");
    EXPECT_EQ(dialog->Confirmed().backupPath, "");
  }
}

}  // namespace
}  // namespace ostrel
