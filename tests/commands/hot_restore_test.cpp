#include "commands/hot_restore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/restore_model.h"
#include "projects/project_registry.h"
#include "tests/engine/versions/restore_fixture.h"

namespace ostrel::testing {
namespace {

// What the window held while one Hot Restore dialog ran.
struct Visit {
  std::string dialogTitle;  // the dialog's target
  std::string dialogFolder;
  std::string activeTitle;   // the active project meanwhile
  std::string settingsPath;  // the settings file bound meanwhile
  std::string baseName;      // its "BaksName"
  std::string format;        // the model's format
  HotMode hotMode;
  int busy;

  bool operator==(const Visit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Visit& v) {
  return out << v.dialogTitle << " " << v.dialogFolder << " " << v.activeTitle
             << " " << v.settingsPath << " " << v.baseName << " " << v.format
             << " " << static_cast<int>(v.hotMode) << " " << v.busy;
}

// "Alpha" and "Beta" get folders like "Site" ("alpha/" and "abak/", "beta/"
// and "bbak/"), each with settings files of its own (its base name, a
// format) and one folder version "<Title>(00001)" holding "<x>.txt=restored".
// The list holds the registry's three rows, none selected.
class HotRestoreTest : public RestoreTest {
 protected:
  HotRestoreTest() {
    MakeProject("Alpha", "alpha", "abak", "Folders");
    MakeProject("Beta", "beta", "bbak", "7-Zip");
    m_tree.Write("bak/backupSettings.ini",
                 SiteSettings(0, "WinRAR", "non", Index("Site")));
    m_tree.Make("bak/Site(00001)/s.txt=restored");
    LoadProjectList(*m_model.m_pRegistry, m_model.m_list);
    m_model.m_nBusy = 2;  // other work of the window, left as it is
  }

  static std::string VersionOf(const std::string& title) {
    return title + "(00001)";
  }
  static std::string Index(const std::string& title) {
    return "[Backup Index]\nNumber=1\n1=" + VersionOf(title) + "\n";
  }

  void WriteSettings(const std::string& title, const std::string& backup,
                     const std::string& format) {
    std::string settings = SiteSettings(0, format, "non", Index(title));
    settings.replace(settings.find("BaksName=Site"), 13, "BaksName=" + title);
    m_tree.Write(backup + "/backupSettings.ini", settings);
    m_tree.Write(backup + "/Exclusions.ini", SiteExclusions({}));
  }

  void MakeProject(const std::string& title, const std::string& work,
                   const std::string& backup, const std::string& format) {
    const std::string file = work.substr(0, 1) + ".txt";
    m_tree.Make(work + "/" + file + "=" + work + "\n" + work + "/old.txt=o\n" +
                backup + "/" + VersionOf(title) + "/" + file + "=restored");
    WriteSettings(title, backup, format);
  }

  void Select(const std::vector<int>& rows) {
    for (int row : rows) m_model.m_list.SetSelected(row, true);
    m_model.m_list.SetSelectionMark(rows.back());
  }

  // A dialog that records what it finds and does `then` (nothing when
  // empty), as the person would in it.
  void ExpectDialog(std::function<void()> then = {}) {
    m_ui.Dialog(true, [this, then](const ProjectDialogTarget& target) {
      m_visits.push_back({target.title, target.backupFolder,
                          m_model.m_active.Project().m_strTitle,
                          m_model.m_active.Settings().GetPath(),
                          m_model.m_active.Settings().Load().BackupName(),
                          m_model.m_active.Project().m_strFormatName,
                          m_model.m_hotMode, m_model.m_nBusy});
      if (then) then();
    });
  }

  // The dialog's Restore of its first row, answered Yes.
  void RestoreFirstRow(ScriptedProgress& progress) {
    CRestoreModel dialog({m_model.m_ui, m_model.m_active, *m_model.m_pRegistry,
                          m_model.m_hotMode},
                         progress, /*hot=*/true);
    dialog.Initialise();
    dialog.SetSelectionMark(0);
    dialog.RestoreSelected();
  }

  Visit Visited(const std::string& title, const std::string& backup,
                const std::string& format) const {
    const std::string folder = m_tree.Path(backup) + "/";
    return {
        title,  folder,           title, folder + "backupSettings.ini", title,
        format, HotMode::Restore, 3};
  }

  void ExpectSequenceEnded() const {
    EXPECT_FALSE(m_model.m_active.Project().IsActive());
    EXPECT_EQ(m_model.m_hotMode, HotMode::None);
    EXPECT_EQ(m_model.m_nBusy, 2);
    EXPECT_EQ(m_model.m_active.m_restoreMode, RestoreMode::NoVersion);
  }

  std::vector<Visit> m_visits;
};

TEST_F(HotRestoreTest, VisitsEverySelectedProjectInListOrder) {
  Select({2, 0, 1});
  m_ui.Answer(Answer::Yes);
  ExpectDialog([this] {
    ScriptedProgress dialogProgress;
    RestoreFirstRow(dialogProgress);
  });
  ExpectDialog();
  ExpectDialog();

  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

  const std::vector<Visit> expected = {Visited("Alpha", "abak", "Folders"),
                                       Visited("Beta", "bbak", "7-Zip"),
                                       Visited("Site", "bak", "WinRAR")};
  EXPECT_EQ(m_visits, expected);
  for (const Shown& shown : m_ui.Record()) {
    if (shown.kind != ShownKind::ProjectDialog) continue;
    EXPECT_EQ(shown.text, "Hot Restore");
    EXPECT_EQ(shown.owner, Owner());
  }
  // The restore in the first dialog went into the first project only.
  EXPECT_EQ(m_tree.Describe("alpha"), "a.txt=restored\nold.txt=o\n");
  EXPECT_EQ(m_tree.Describe("beta"), "b.txt=beta\nold.txt=o\n");
  EXPECT_EQ(Boxes().find("Error"), std::string::npos) << Boxes();
  EXPECT_TRUE(m_ui.ScriptUsed());
  ExpectSequenceEnded();
}

TEST_F(HotRestoreTest, UnselectedRowsAreNotVisited) {
  Select({0, 2});
  ExpectDialog();
  ExpectDialog();

  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

  ASSERT_EQ(m_visits.size(), 2u);
  EXPECT_EQ(m_visits[0].activeTitle, "Alpha");
  EXPECT_EQ(m_visits[1].activeTitle, "Site");
  ExpectSequenceEnded();
}

// "Stop Hot" in the second project's restore: the third is not visited.
TEST_F(HotRestoreTest, StopHotEndsTheSequence) {
  WriteSettings("Beta", "bbak", "Folders");
  Select({0, 1, 2});
  m_ui.Answer(Answer::Yes);
  ExpectDialog();
  ExpectDialog([this] {
    ScriptedProgress dialogProgress;
    dialogProgress.StopAfterFiles(0);
    RestoreFirstRow(dialogProgress);
    ASSERT_FALSE(dialogProgress.Setups().empty());
    EXPECT_EQ(dialogProgress.Setups().back().stopButton, "Stop Hot");
  });

  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

  ASSERT_EQ(m_visits.size(), 2u);
  EXPECT_EQ(m_visits[1].activeTitle, "Beta");
  EXPECT_NE(Boxes().find("Error #37"), std::string::npos) << Boxes();
  EXPECT_EQ(m_tree.Describe("beta"), "b.txt=beta\nold.txt=o\n");
  EXPECT_TRUE(m_ui.ScriptUsed());
  ExpectSequenceEnded();
}

// Rows are selected, but nothing has the selection mark: nothing starts,
// and the active project stays as it was.
TEST_F(HotRestoreTest, NoSelectionMarkIsErrorFive) {
  Select({0, 1});
  m_model.m_list.SetSelectionMark(-1);

  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

  EXPECT_EQ(Boxes(),
            "Selection...|Error #5 Please select a project to open!\n");
  EXPECT_EQ(m_ui.Last().owner, Owner());
  EXPECT_TRUE(m_visits.empty());
  EXPECT_EQ(m_model.m_active.Project().m_strTitle, "Site");
  EXPECT_EQ(m_model.m_hotMode, HotMode::None);
  EXPECT_EQ(m_model.m_nBusy, 2);
}

// "Beta" lost both its folders: the sequence ends there, after "Alpha".
TEST_F(HotRestoreTest, ProjectWithoutFoldersIsErrorThirtyAndEndsIt) {
  std::filesystem::remove_all(m_tree.Path("beta"));
  std::filesystem::remove_all(m_tree.Path("bbak"));
  Select({0, 1, 2});
  ExpectDialog();

  HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
             m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

  ASSERT_EQ(m_visits.size(), 1u);
  EXPECT_EQ(m_visits[0].activeTitle, "Alpha");
  EXPECT_EQ(Boxes(),
            "Open...|Error #30 Fatal error dead project.\n"
            "Both project folder and backup folder does not exist!\n");
  EXPECT_EQ(m_ui.Last().owner, Owner());
  ExpectSequenceEnded();
}

// A project marked deleted, or one whose backup folder went, has no
// versions to offer: it is passed over without a word.
TEST_F(HotRestoreTest, ProjectWithoutVersionsIsPassedOver) {
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"marked deleted",
       [this] { m_model.m_pRegistry->WriteString("Beta", "Delete", "1"); }},
      {"backup folder gone",
       [this] { std::filesystem::remove_all(m_tree.Path("bbak")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_visits.clear();
    c.make();
    Select({0, 1, 2});
    ExpectDialog();
    ExpectDialog();
    const std::size_t shownBefore = m_ui.Count();

    HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
               m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

    ASSERT_EQ(m_visits.size(), 2u);
    EXPECT_EQ(m_visits[0].activeTitle, "Alpha");
    EXPECT_EQ(m_visits[1].activeTitle, "Site");
    EXPECT_EQ(m_ui.Count(), shownBefore + 2);  // the two dialogs only
    ExpectSequenceEnded();
  }
}

// "Beta"'s settings files went: declining their repair ends the sequence
// with the check's error; a repair opens the dialog over the new files.
TEST_F(HotRestoreTest, SettingsRepairOrItsRefusal) {
  for (const bool repair : {false, true}) {
    SCOPED_TRACE(repair ? "repaired" : "refused");
    m_visits.clear();
    std::filesystem::remove(m_tree.Path("bbak/backupSettings.ini"));
    Select({0, 1, 2});
    ExpectDialog();
    m_ui.Answer(repair ? Answer::Yes : Answer::No);
    if (repair) {
      m_ui.Dialog(true);  // Backup Format
      m_ui.Dialog(true);  // Backup Exclusion
      ExpectDialog();
      ExpectDialog();
    }

    HotRestore(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
               m_model.m_active, m_model.m_hotMode, m_model.m_nBusy);

    if (repair) {
      ASSERT_EQ(m_visits.size(), 3u);
      EXPECT_EQ(m_visits[1].activeTitle, "Beta");
      EXPECT_EQ(m_visits[1].settingsPath,
                m_tree.Path("bbak") + "/backupSettings.ini");
      EXPECT_EQ(m_visits[1].format, "Folders");
      EXPECT_TRUE(
          std::filesystem::exists(m_tree.Path("bbak/backupSettings.ini")));
    } else {
      ASSERT_EQ(m_visits.size(), 1u);
      EXPECT_EQ(m_ui.Last().text,
                "Error #32 Fatal error project's Setting files dose not "
                "found!");
    }
    EXPECT_TRUE(m_ui.ScriptUsed());
    ExpectSequenceEnded();
  }
}

}  // namespace
}  // namespace ostrel::testing
