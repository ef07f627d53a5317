// A project made and configured with the mouse alone, from an empty list:
// New Project, then the Backup Format and Backup Exclusion dialogs that
// follow it, then a backup; Add Existing Project on a folder made that way;
// and the window's other ways into the two configuration dialogs. Every
// dialog shows for real and is worked through its controls.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/exclusion_dialog_rules.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/main_window_fixture.h"
#include "ui/empty_list_hint.h"
#include "ui/exclusion_dialog_templates.h"
#include "ui/format_dialog.h"
#include "ui/format_dialog_template.h"
#include "ui/project_dialog_template.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::FieldText;
using testing::MainWindowTest;
using testing::PressButton;
using testing::PumpUntil;
using testing::SeenBox;
using testing::ToggleCheckBox;
using testing::TypeInto;
using testing::Utf8;

// Debian's 7zip package, found on PATH.
constexpr char kSevenZipPath[] = "/usr/bin/7zz";

const ExclusionPreset& ObjectFilesPreset() {
  return LinuxExclusionPresets()[0];
}

class MainWindowConfigTest : public MainWindowTest {
 protected:
  // An empty list, and a project folder with sources and build leftovers.
  void SetUp() override {
    m_tree.Make(
        "Backups/\n"
        "work/src/main.c=int main;\n"
        "work/src/util.o=obj\n"
        "work/notes.log=log\n"
        "work/README=read me\n");
    Open();
  }

  // New Project filled in with `title` and confirmed.
  void ExpectNewProjectDialog(const std::string& title) {
    Dialogs().ExpectShown([this, title](wxDialog& dialog) {
      EXPECT_EQ(Utf8(dialog.GetTitle()), "New Project");
      TypeInto(dialog, project_id::kTitle, title);
      TypeInto(dialog, project_id::kProjectPath, m_tree.Path("work"));
      TypeInto(dialog, project_id::kBackupPath, m_tree.Path("Backups"));
      PressButton(dialog, project_id::kConfirm);
    });
  }

  // The Backup Format dialog for `title`, confirmed as it opens.
  void ExpectFormatDialog(const std::string& title) {
    Dialogs().ExpectShown([title](wxDialog& dialog) {
      EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Format");
      EXPECT_EQ(FieldText(dialog, format_id::kName), title);
      PressButton(dialog, format_id::kOk);
    });
  }

  // The Backup Exclusion dialog: the Linux object files preset, ".log"
  // typed, at most 3 versions.
  void ExpectExclusionDialog() {
    Dialogs().ExpectShown([](wxDialog& dialog) {
      EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Exclusion");
      auto* tabs =
          dynamic_cast<wxNotebook*>(dialog.FindWindow(exclusion_id::kTabs));
      ASSERT_NE(tabs, nullptr);
      for (size_t page = 0; page < tabs->GetPageCount(); ++page) {
        if (tabs->GetPageText(page) == "Linux") tabs->SetSelection(page);
      }
      testing::PumpFor(50ms);
      ToggleCheckBox(dialog, ObjectFilesPreset().controlId);
      TypeInto(dialog, exclusion_id::kFilter, ".log");
      TypeInto(dialog, exclusion_id::kMaxBackups, "3");
      PressButton(dialog, exclusion_id::kOk);
    });
  }

  std::string Backup(const std::string& relative) const {
    return m_tree.Path("Backups/" + relative);
  }
};

TEST_F(MainWindowConfigTest, ProjectMadeWithTheMouseBacksUpAsChosen) {
  ExpectNewProjectDialog("  Site  ");
  ExpectFormatDialog("Site");
  ExpectExclusionDialog();
  Command(cmd::kNewProject);
  ASSERT_EQ(Dialogs().Pending(), 0u);

  // Listed, registered and active, with its folder made in the main one.
  ASSERT_EQ(m_window->List()->GetItemCount(), 1);
  EXPECT_EQ(Cell(0, 1), "Site");
  EXPECT_EQ(Text(main_id::kTitle), "Site");
  EXPECT_EQ(Text(main_id::kBackupPath), Backup("Site/"));
  EXPECT_TRUE(Control(main_id::kBackup)->IsEnabled());
  EXPECT_EQ(m_tree.Read("Ostrel.ini"),
            "[Project Index]\nNumber=1\nMBakDir=" + m_tree.Path("Backups") +
                "/\n1=Site\n[Site]\nName=work\nPath=" + m_tree.Path("work") +
                "/\nBackup=" + Backup("Site/") + "\nDelete=0\n");

  // The two files, line for line: the name and time of the format dialog,
  // the limit and the linking a new project starts with, the preset's terms
  // and the typed one, the keys in place.
  EXPECT_EQ(m_tree.Read("Backups/Site/backupSettings.ini"),
            "[Restore Index]\nCleanup=0\n[Format]\nAppName=Folders\n"
            "Path=non\nBaksName=Site\n[Time]\n1=Date\n2=Day Name\n3=Time\n"
            "USA=0\n[Timer]\nInterruption=1\nInfinity=0\nShutdown=0\n"
            "[Number Of Backups]\nNumber=3\nLast Bak=0\nActualNum=0\n"
            "Link Unchanged=1\n");
  EXPECT_EQ(m_tree.Read("Backups/Site/Exclusions.ini"),
            std::string(".o\n.a\n.so\n.lo\n.la\n.gch\n.log\n") +
                "[Exclusions]\nDebug=0\nIDB=0\nOLD=0\nUpgrade=0\nEXE=0\n"
                "DLL=0\nExist=1\n[Report]\nType=0\n[Filter]\nResult=0\n"
                "Root=0\nType=0\nNumberOf=1\n1=*.log\n[Linux Presets]\n"
                "Objects=1\nBuild=0\nRust=0\nPython=0\nNode=0\nCaches=0\n");
  // Enter now backs up.
  EXPECT_EQ(m_window->GetDefaultItem(), Control(main_id::kBackup));

  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());
  const std::string index = m_tree.Read("Backups/Site/backupSettings.ini");
  const std::string::size_type at = index.find("\n1=Site(00001);");
  ASSERT_NE(at, std::string::npos) << index;
  const std::string name =
      index.substr(at + 3, index.find('\n', at + 1) - at - 3);
  EXPECT_EQ(m_tree.Describe("Backups/Site/" + name),
            "README=read me\nsrc/\nsrc/main.c=int main;\n");
}

// The menu bar answers the keyboard: Alt+N opens "New Project", whose two
// entries are both ways a project gets into the list.
TEST_F(MainWindowConfigTest, AltNOpensTheMenuOfBothWaysIn) {
  struct Case {
    std::vector<int> keys;  // typed once the menu is open
    const char* dialog;
  } cases[] = {{{WXK_RETURN}, "New Project"},
               {{WXK_DOWN, WXK_RETURN}, "Add Existing Project"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    m_window->Raise();
    m_window->SetFocus();
    testing::PumpFor(200ms);
    std::string shown;
    Dialogs().ExpectShown([&](wxDialog& dialog) {
      shown = Utf8(dialog.GetTitle());
      dialog.Close();
    });
    wxUIActionSimulator keyboard;
    keyboard.Char('n', wxMOD_ALT);
    testing::PumpFor(300ms);
    for (int key : c.keys) {
      keyboard.Char(key);
      testing::PumpFor(100ms);
    }
    ASSERT_TRUE(PumpUntil([] { return Dialogs().Pending() == 0; }));
    EXPECT_EQ(shown, c.dialog);
  }
}

// A backup folder made that way, its project removed from the list, comes
// back with Add Existing Project as it was: no question, its versions and
// settings kept, and the next backup numbered after the first. While the
// list is empty, its place says how a project gets into it.
TEST_F(MainWindowConfigTest, AddExistingTakesBackAFolderMadeThatWay) {
  const CEmptyListHint& hint = m_window->EmptyListHint();
  EXPECT_TRUE(hint.Shown());
  EXPECT_FALSE(m_window->List()->IsShown());
  // Wrapped to the list's width.
  std::string text = Utf8(hint.Text());
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_EQ(text, CEmptyListHint::kText);
  ExpectNewProjectDialog("Site");
  ExpectFormatDialog("Site");
  ExpectExclusionDialog();
  Command(cmd::kNewProject);
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());
  const std::string settings = m_tree.Read("Backups/Site/backupSettings.ini");
  const std::string exclusions = m_tree.Read("Backups/Site/Exclusions.ini");

  Select({0});
  Dialogs().Expect(wxID_YES);
  Command(cmd::kListRemoveSelections);
  ASSERT_EQ(m_window->List()->GetItemCount(), 0);
  EXPECT_FALSE(Control(main_id::kBackup)->IsEnabled());
  EXPECT_TRUE(hint.Shown());
  EXPECT_FALSE(m_window->List()->IsShown());

  Dialogs().ExpectShown([this](wxDialog& dialog) {
    EXPECT_EQ(Utf8(dialog.GetTitle()), "Add Existing Project");
    EXPECT_EQ(FieldText(dialog, project_id::kBackupPath), "");
    TypeInto(dialog, project_id::kTitle, "Site");
    TypeInto(dialog, project_id::kProjectPath, m_tree.Path("work"));
    TypeInto(dialog, project_id::kBackupPath, Backup("Site"));
    PressButton(dialog, project_id::kConfirm);
  });
  Command(cmd::kAddExistingProject);
  ASSERT_EQ(Dialogs().Pending(), 0u);
  EXPECT_FALSE(hint.Shown());
  EXPECT_TRUE(m_window->List()->IsShown());
  EXPECT_EQ(Text(main_id::kTitle), "Site");
  EXPECT_EQ(m_tree.Read("Backups/Site/backupSettings.ini"), settings);
  EXPECT_EQ(m_tree.Read("Backups/Site/Exclusions.ini"), exclusions);

  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());
  EXPECT_NE(
      m_tree.Read("Backups/Site/backupSettings.ini").find("\n2=Site(00002);"),
      std::string::npos);
}

// The window's other ways into the two dialogs: the filter button beside
// Backup, Change Format from the action menu, View Report's offer to switch
// reports on, and the repair of a backup folder that went missing, which
// configures the project anew (its versions named by its title again).
TEST_F(MainWindowConfigTest, EveryWayIntoTheDialogsOpensThem) {
  ExpectNewProjectDialog("Site");
  ExpectFormatDialog("Site");
  ExpectExclusionDialog();
  Command(cmd::kNewProject);

  Dialogs().ExpectShown([](wxDialog& dialog) {
    EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Exclusion");
    EXPECT_EQ(FieldText(dialog, exclusion_id::kFilter), ".log");
    dialog.Close();
  });
  Press(main_id::kExclusionDialog);
  ASSERT_EQ(Dialogs().Pending(), 0u);

  Dialogs().ExpectShown([](wxDialog& dialog) {
    EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Format");
    dialog.Close();
  });
  Command(cmd::kActionChangeFormat);
  ASSERT_EQ(Dialogs().Pending(), 0u);
  EXPECT_EQ(Utf8(Control(main_id::kAction)->GetLabel()), "Change Format");

  SeenBox offer;
  ExpectBox(wxID_YES, offer);
  Dialogs().ExpectShown([](wxDialog& dialog) {
    EXPECT_EQ(Utf8(dialog.GetTitle()), "Backup Exclusion");
    dialog.Close();
  });
  Command(cmd::kActionViewReport);
  ASSERT_EQ(Dialogs().Pending(), 0u);
  EXPECT_EQ(offer.text,
            "Report is not enabled for this project.\n"
            "Do you want to Enable it now?");

  std::filesystem::remove_all(Backup("Site"));
  SeenBox repair;
  ExpectBox(wxID_YES, repair);
  ExpectFormatDialog("Site");
  ExpectExclusionDialog();
  Activate(0);
  ASSERT_EQ(Dialogs().Pending(), 0u);
  EXPECT_EQ(repair.caption, "Reconfiguring...");
  EXPECT_NE(
      m_tree.Read("Backups/Site/backupSettings.ini").find("\nBaksName=Site\n"),
      std::string::npos);
}

// A backup of a project marked deleted offers to reconfigure it from its
// worker: the two dialogs open over the window, the format dialog's own
// switch runs on its thread meanwhile, and the backup then goes on in the
// new format.
TEST_F(MainWindowConfigTest, BackupReconfiguresThroughBothDialogs) {
  ExpectNewProjectDialog("Site");
  ExpectFormatDialog("Site");
  ExpectExclusionDialog();
  Command(cmd::kNewProject);
  std::string registry = m_tree.Read("Ostrel.ini");
  registry.replace(registry.find("Delete=0"), 8, "Delete=1");
  m_tree.Write("Ostrel.ini", registry);

  SeenBox repair;
  ExpectBox(wxID_YES, repair);
  Dialogs().ExpectShown([this](wxDialog& dialog) {
    auto* sevenZip =
        dynamic_cast<wxRadioButton*>(dialog.FindWindow(format_id::kSevenZip));
    ASSERT_NE(sevenZip, nullptr);
    sevenZip->SetValue(true);
    testing::SendCommand(sevenZip, wxEVT_RADIOBUTTON, 1);
    // No versions to lose: no question, only the switch's own thread.
    auto& format = dynamic_cast<CBakFormatDlg&>(dialog);
    ASSERT_TRUE(PumpUntil([&] { return !format.Switching(); }));
    EXPECT_NE(m_tree.Read("Backups/Site/backupSettings.ini")
                  .find("\nPath=" + std::string(kSevenZipPath) + "\n"),
              std::string::npos);
    PressButton(dialog, format_id::kOk);
  });
  ExpectExclusionDialog();
  Press(main_id::kBackup);
  ASSERT_TRUE(WaitUntilIdle());
  ASSERT_EQ(Dialogs().Pending(), 0u);
  EXPECT_EQ(repair.caption, "Reconfiguring...");
  const std::string settings = m_tree.Read("Backups/Site/backupSettings.ini");
  EXPECT_NE(settings.find("\nAppName=7-Zip\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\n1=Site(00001);"), std::string::npos) << settings;
}

}  // namespace
}  // namespace ostrel
