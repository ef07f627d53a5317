// The window's ways to a restore, worked as a person works them: the "<"
// beside Restore opens the Restore dialog, whose Set Active names a version
// on the Restore button, which then restores it with one press; the
// Restore button and the tray's Restore offer the dialog while no version
// is set; Hot Restore opens the dialog for each selected project in turn
// until "Stop Hot". Folder and 7-Zip versions are made on disk as a
// backup makes them.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/engine/versions/restore_fixture.h"
#include "tests/support/settings_texts.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/display_events.h"
#include "tests/ui_gui/main_window_fixture.h"
#include "ui/restore_changes_line.h"
#include "ui/restore_dialog.h"
#include "ui/restore_dialog_template.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::MainWindowTest;
using testing::PressButton;
using testing::PressCloseBox;
using testing::PumpFor;
using testing::SeenBox;
using testing::ToggleCheckBox;
using testing::TypeKey;
using testing::Utf8;
namespace rid = restore_id;

constexpr char kNoVersion[] = "Please select a backup to restore.";
// Version 2 over the project folder the fixture makes.
constexpr char kChangesWithCleanup[] =
    "Restore replaces 1 file, adds 1 and removes 1 that the backup lacks.";

std::string VersionName(int project, int version) {
  return "Project " + std::to_string(project) + "(0000" +
         std::to_string(version) + ");13-12-2026;10-0" +
         std::to_string(version);
}

// What version v of a project holds.
std::string VersionTree(int version) {
  return "a.txt=version " + std::to_string(version) +
         "\nsrc/\nsrc/main.c=int main;\n";
}

// Selects a row of the dialog's list as a click on it does.
void SelectRow(wxDialog& dialog, int row) {
  auto* list = wxStaticCast(dialog.FindWindow(rid::kList), wxListCtrl);
  list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

CRestoreDlg& AsRestoreDialog(wxDialog& dialog) {
  auto* restore = dynamic_cast<CRestoreDlg*>(&dialog);
  EXPECT_NE(restore, nullptr) << "not the Restore dialog";
  return *restore;
}

class MainWindowRestoreTest : public MainWindowTest {
 protected:
  // Project i with `count` versions in `format`, listed in its index, and
  // a project folder that differs from each: "a.txt" changed, an extra
  // file added.
  void MakeProjectWithVersions(int i, int count,
                               const std::string& format = "Folders") {
    MakeGoodProject(i);
    const std::string n = std::to_string(i);
    std::string tail = "[Backup Index]\nNumber=" + std::to_string(count) + "\n";
    std::string times;
    for (int v = 1; v <= count; ++v) {
      const std::string name = VersionName(i, v);
      tail += std::to_string(v) + "=" + name + "\n";
      times += "[" + name + "]\nTime=Sunday  13/12/2026  10:0" +
               std::to_string(v) + ":00  \n";
      std::string lines = "b" + n + "/" + name + "/\n";
      for (const std::string& line : Lines(VersionTree(v)))
        if (!line.empty()) lines += "b" + n + "/" + name + "/" + line + "\n";
      m_tree.Make(lines);
      if (format != "Folders") {
        testing::PackVersionFolder(m_tree.Path("b" + n + "/" + name), name,
                                   m_tree.Path("b" + n) + "/", format);
      }
    }
    m_tree.Write(
        "b" + n + "/backupSettings.ini",
        testing::SettingsText({.format = format,
                               .archiver = testing::ArchiverFor(format),
                               .backupName = "Project " + n,
                               .lastSlot = count,
                               .lastNumber = count,
                               .tail = tail + times}));
    m_tree.Make("p" + n + "/a.txt=edited since\np" + n + "/extra.txt=new\n");
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start <= text.size()) {
      const std::string::size_type end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return lines;
  }

  std::string RestoreLabel() const {
    return Utf8(Control(main_id::kRestore)->GetLabel());
  }
};

struct ActiveVersionCase {
  const char* format;
  bool cleanup;
  const char* label;
  const char* question;
  const char* projectAfter;  // the project folder after the quick restore
  const char* changes;       // the dialog's line of changes before it
};

// Set Active closes the dialog and names the version on the Restore
// button, which becomes the default; one press of it then restores that
// version, after the question that fits its Cleanup. Before, the dialog's
// line of changes (from the folder, or from 7-Zip's listing) said what the
// restore then does.
TEST_F(MainWindowRestoreTest, SetActiveNamesTheVersionAndTheButtonRestoresIt) {
  const ActiveVersionCase cases[] = {
      {"Folders", true, "Restore (C) Backup (00002)",
       "Are you sure you want to restore selected backup",
       "a.txt=version 2\nsrc/\nsrc/main.c=int main;\n", kChangesWithCleanup},
      {"Folders", false, "Restore Backup (00002)",
       "Are you sure you want to replace Project files that have same name "
       "in the selected backup",
       "a.txt=version 2\nextra.txt=new\nsrc/\nsrc/main.c=int main;\n",
       "Restore replaces 1 file and adds 1."},
      {"7-Zip", true, "Restore (C) Backup (00002)",
       "Are you sure you want to restore selected backup",
       "a.txt=version 2\nsrc/\nsrc/main.c=int main;\n", kChangesWithCleanup},
  };
  int i = 0;
  for (const ActiveVersionCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.cleanup ? " with" : " without") +
                 " Cleanup");
    if (std::string(c.format) == "7-Zip" && platform::FindOnPath("7zz").empty())
      GTEST_SKIP() << "7zz is not installed here";
    ++i;
    WriteRegistry(i);
    MakeProjectWithVersions(i, 3, c.format);
    Open();
    Activate(i - 1);
    EXPECT_EQ(RestoreLabel(), "Restore");

    Dialogs().ExpectShown([&](wxDialog& dialog) {
      EXPECT_EQ(Utf8(dialog.GetTitle()), " Restore");
      EXPECT_TRUE(m_window->Model().m_bRestoreOpen);
      SelectRow(dialog, 1);
      if (c.cleanup) ToggleCheckBox(dialog, rid::kCleanup);
      CRestoreChangesLine& line = AsRestoreDialog(dialog).ChangesLine();
      ASSERT_TRUE(testing::PumpUntil([&] { return !line.Comparing(); }));
      EXPECT_EQ(line.Text(), c.changes);
      PressButton(dialog, rid::kSetActive);
    });
    Press(main_id::kRestoreDialog);
    ASSERT_EQ(Dialogs().Pending(), 0u);
    EXPECT_FALSE(m_window->Model().m_bRestoreOpen);
    PumpFor(20ms);
    EXPECT_EQ(RestoreLabel(), c.label);
    EXPECT_EQ(m_window->GetDefaultItem(), Control(main_id::kRestore));

    SeenBox question;
    ExpectBox(wxID_YES, question);
    Press(main_id::kRestore);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(question.text, c.question);
    EXPECT_EQ(question.caption, "Restore Selection & Delete All");
    EXPECT_EQ(m_tree.Describe("p" + std::to_string(i)), c.projectAfter);

    m_window->Destroy();
    m_window = nullptr;
    PumpFor(20ms);
  }
}

// While its restore runs the Restore dialog refuses its close box and
// Escape without a word (the worker still uses it), and stays. Once the
// restore has ended the keyboard is the dialog's again: Escape closes it.
TEST_F(MainWindowRestoreTest, TheDialogStaysThroughItsRestore) {
  WriteRegistry(1);
  MakeProjectWithVersions(1, 2);
  Open();
  Activate(0);

  bool stayedThroughTheTask = false;
  bool closedByEscape = false;
  SeenBox question, done;
  Dialogs().ExpectShown([&](wxDialog& dialog) {
    CRestoreDlg& restore = AsRestoreDialog(dialog);
    restore.RestoreProgress().SetShowObserver([&](CProgressWindow&) {
      PressCloseBox(dialog);
      TypeKey(dialog, GDK_KEY_Escape);
      PumpFor(20ms);
      stayedThroughTheTask = dialog.IsModal();
    });
    SelectRow(dialog, 1);
    ExpectBox(wxID_YES, question);
    ExpectBox(wxID_OK, done);
    PressButton(dialog, rid::kRestore);
    ASSERT_TRUE(testing::PumpUntil([&] { return !restore.Working(); }));
    PumpFor(20ms);
    TypeKey(dialog, GDK_KEY_Escape);
    PumpFor(20ms);
    closedByEscape = !dialog.IsModal();
    if (!closedByEscape) dialog.EndModal(wxID_CANCEL);
  });
  Press(main_id::kRestoreDialog);
  ASSERT_EQ(Dialogs().Pending(), 0u);

  EXPECT_TRUE(stayedThroughTheTask);
  EXPECT_EQ(done.text, "Restore operation is complete.");
  EXPECT_TRUE(closedByEscape) << "the keys did not come back to the dialog";
  EXPECT_EQ(m_tree.Describe("p1"),
            "a.txt=version 2\nextra.txt=new\nsrc/\nsrc/main.c=int main;\n");
}

// With no version set, the Restore button and the tray's Restore both
// offer the dialog: OK opens it (the window knows it is open meanwhile),
// Cancel does not, and neither sets a version.
TEST_F(MainWindowRestoreTest, WithoutAVersionBothRestoresOfferTheDialog) {
  WriteRegistry(1);
  MakeProjectWithVersions(1, 2);
  Open();
  Activate(0);
  const std::string before = m_tree.Describe("p1");

  for (bool fromTray : {false, true}) {
    for (int answer : {wxID_CANCEL, wxID_OK}) {
      SCOPED_TRACE(std::string(fromTray ? "tray" : "button") +
                   (answer == wxID_OK ? ", OK" : ", Cancel"));
      SeenBox offer;
      ExpectBox(answer, offer);
      bool opened = false;
      if (answer == wxID_OK) {
        Dialogs().ExpectShown([&](wxDialog& dialog) {
          opened = true;
          EXPECT_TRUE(m_window->Model().m_bRestoreOpen);
          EXPECT_EQ(AsRestoreDialog(dialog).Model().Rows().size(), 2u);
          dialog.Close();  // as its close box does
        });
      }
      if (fromTray) {
        Command(cmd::kTrayRestore);
      } else {
        Press(main_id::kRestore);
      }
      ASSERT_TRUE(WaitUntilIdle());
      EXPECT_EQ(offer.text, kNoVersion);
      EXPECT_EQ(offer.caption, "Restore...");
      EXPECT_EQ(opened, answer == wxID_OK);
      EXPECT_FALSE(m_window->Model().m_bRestoreOpen);
      EXPECT_EQ(RestoreLabel(), "Restore");
    }
  }
  EXPECT_EQ(m_tree.Describe("p1"), before) << "something was restored";
}

// Hot Restore shows the dialog, in hot mode, for each selected project:
// project 1 is restored and its dialog closes by itself; "Stop Hot" in
// project 2's restore ends the sequence, so project 3 is never visited.
// At the end no project is active and the window is free again.
TEST_F(MainWindowRestoreTest, HotRestoreVisitsEachProjectUntilStopHot) {
  WriteRegistry(3);
  for (int i = 1; i <= 3; ++i) MakeProjectWithVersions(i, 2);
  Open();
  Activate(0);
  Select({0, 1, 2});
  const std::string third = m_tree.Describe("p3");

  std::vector<std::string> captions;
  SeenBox firstQuestion, done, secondQuestion, stopped;
  std::string stopLabel, stopDetail;

  // Project 2: Restore, Yes, and Stop Hot as its progress shows.
  auto second = [&](wxDialog& dialog) {
    captions.push_back(Utf8(dialog.GetTitle()));
    CRestoreDlg& restore = AsRestoreDialog(dialog);
    restore.RestoreProgress().SetShowObserver([&](CProgressWindow& progress) {
      stopLabel =
          Utf8(progress.FindWindow(CProgressWindow::kStopId)->GetLabel());
      stopDetail =
          Utf8(progress.FindWindow(CProgressWindow::kDetailId)->GetLabel());
      PressStop(progress);
    });
    SelectRow(dialog, 0);
    ExpectBox(wxID_YES, secondQuestion);
    ExpectBox(wxID_OK, stopped);
    PressButton(dialog, rid::kRestore);
  };
  // Project 1: Set Active is off; Restore, Yes, OK to the completion.
  Dialogs().ExpectShown([&](wxDialog& dialog) {
    captions.push_back(Utf8(dialog.GetTitle()));
    EXPECT_FALSE(dialog.FindWindow(rid::kSetActive)->IsEnabled());
    SelectRow(dialog, 1);
    ExpectBox(wxID_YES, firstQuestion);
    ExpectBox(wxID_OK, done);
    Dialogs().ExpectShown(second);
    PressButton(dialog, rid::kRestore);
  });
  Command(cmd::kHotRestore);
  ASSERT_TRUE(WaitUntilIdle());
  ASSERT_EQ(Dialogs().Pending(), 0u);

  EXPECT_EQ(captions, (std::vector<std::string>{" Restore - Project 1",
                                                " Restore - Project 2"}));
  EXPECT_EQ(firstQuestion.text,
            "Are you sure you want to replace project files that have same "
            "name in the selected backup");
  EXPECT_EQ(done.text, "Restore operation is complete.");
  EXPECT_EQ(m_tree.Describe("p1"),
            "a.txt=version 2\nextra.txt=new\nsrc/\nsrc/main.c=int main;\n");
  EXPECT_EQ(stopLabel, "Stop Hot");
  EXPECT_EQ(stopDetail, "Project 2");
  EXPECT_EQ(stopped.caption, "Operation stopped");
  EXPECT_EQ(m_tree.Describe("p3"), third) << "a project after Stop Hot";
  EXPECT_EQ(m_window->Model().m_hotMode, HotMode::None);
  EXPECT_FALSE(m_window->Model().m_active.Project().IsActive());
  EXPECT_EQ(m_window->Model().m_nBusy, 0);
  EXPECT_TRUE(m_window->IsEnabled());
}

}  // namespace
}  // namespace ostrel
