/*
 * Tests the import and export of the project registry through a CMainModel built over a temporary
 * tree, with a scripted Ui that answers file pickers and records every picker and message box it
 * shows. Each test starts from a one-project registry, loaded into the model's list with that
 * project made active. Import copies a picked file over the registry and reloads the list; Export
 * copies the registry to a picked path. The checks compare the registry text byte for byte, the
 * list rows, the active project and the exact sequence of dialogs, on success, failure and cancel.
 */
#include "commands/registry_transfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_model.h"
#include "platform/user_paths.h"
#include "projects/project_registry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedProgress;
using testing::ScriptedUi;
using testing::Shown;
using testing::ShownKind;
using testing::TempTree;

// The registry every test starts with: one project, "Old", with LF line ends. Failed imports and
// exports are checked to leave exactly this text.
constexpr char kOldRegistry[] =
    "[Project Index]\nNumber=1\n1=Old\n"
    "[Old]\nName=old\nPath=/w/old/\nBackup=/b/Old/\nDelete=0\n";
// The file that gets imported: two projects with CRLF line ends, so comparing Registry() to it
// shows the file arrives unchanged, line ends included.
constexpr char kNewRegistry[] =
    "[Project Index]\r\nNumber=2\r\n1=One\r\n2=Two\r\n"
    "[One]\r\nName=one\r\nPath=/w/one/\r\nBackup=/b/One/\r\nDelete=0\r\n"
    "[Two]\r\nName=two\r\nPath=/w/two/\r\nBackup=/b/Two/\r\nDelete=1\r\n";

// Reads the mode through fs::status, which follows links, and is true if any of owner, group or
// others may write.
bool AnyoneCanWrite(const std::string& path) {
  const fs::perms writeBits =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (fs::status(path).permissions() & writeBits) != fs::perms::none;
}

class RegistryTransferTest : public ::testing::Test {
 protected:
  // Members initialise before this body runs, so m_model already holds the registry path; the file
  // is written only afterwards, and must exist before LoadProjectList reads it into the one-row
  // list.
  RegistryTransferTest() {
    m_tree.Make("chosen/");
    m_tree.Write("Ostrel.ini", kOldRegistry);
    LoadProjectList(*m_model.m_pRegistry, m_model.m_list);
    m_model.m_active.SetProject({"01", "Old", "/w/old/", "/b/Old/"});
  }

  std::string Registry() const { return m_tree.Read("Ostrel.ini"); }

  void ExpectBox(const Shown& shown, const std::string& text,
                 const std::string& caption, MessageIcon icon) const {
    EXPECT_EQ(shown.kind, ShownKind::MessageBox);
    EXPECT_EQ(shown.text, text);
    EXPECT_EQ(shown.caption, caption);
    EXPECT_EQ(shown.icon, icon);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    EXPECT_EQ(shown.owner, Owner());
  }

  // The static int outlives every test, so each call returns the same address, and ExpectBox can
  // compare owners against the handle given to the model.
  static WindowRef Owner() {
    static int window;
    return reinterpret_cast<WindowRef>(&window);
  }

  // The two commands as the window gives them.
  void Import() {
    ImportProjectList(m_model.Context(), m_model.m_list, *m_model.m_pRegistry,
                      m_model.m_active);
  }
  void Export() {
    ExportProjectList(m_model.Context(), m_model.m_pRegistry->GetPath());
  }

  TempTree m_tree;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  // Declared after m_ui and m_progress so that both exist when the model takes them; Owner() is
  // static, so a default member initialiser may call it.
  CMainModel m_model{m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()};
};

TEST_F(RegistryTransferTest, ImportReplacesTheRegistryAndReloads) {
  m_tree.Write("chosen/Backup.ini", kNewRegistry);
  m_ui.Pick(m_tree.Path("chosen/Backup.ini"));
  Import();

  EXPECT_EQ(Registry(), kNewRegistry);
  ASSERT_EQ(m_model.m_list.Count(), 2);
  // Row 1 is the second project. Its fields are number, title, the Name value, project path and
  // backup path.
  EXPECT_EQ(m_model.m_list.Row(1),
            (ProjectRow{"02", "Two", "two", "/w/two/", "/b/Two/"}));
  // A successful import leaves no project active.
  EXPECT_FALSE(m_model.m_active.Project().IsActive());

  const std::vector<Shown> shown = m_ui.Record();
  // Exactly two dialogs may appear: the picker, then the success box.
  ASSERT_EQ(shown.size(), 2u);
  const FilePickerRequest& request = shown[0].fileRequest;
  EXPECT_EQ(shown[0].kind, ShownKind::FilePicker);
  EXPECT_EQ(shown[0].owner, Owner());
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, "Import Projects List");
  EXPECT_EQ(request.folder, platform::HomeFolder());
  // Guards the previous check, which would also pass if HomeFolder() returned an empty string.
  EXPECT_FALSE(request.folder.empty());
  EXPECT_EQ(request.defaultName, "Ostrel.ini");
  EXPECT_EQ(request.defaultExtension, "ini");
  EXPECT_EQ(request.filter, "Informations files (*.ini)|*.ini||");
  EXPECT_TRUE(request.mustExist);
  EXPECT_FALSE(request.confirmOverwrite);
  EXPECT_TRUE(request.showHidden);
  ExpectBox(shown[1], "Projects list imported successfully!", "Importing...",
            MessageIcon::Information);
}

// A read-only registry is no obstacle: its attributes are cleared first.
TEST_F(RegistryTransferTest, ImportOverAReadOnlyRegistry) {
  // Mode 0444 removes every write bit, so the import has to make the file writable again before
  // replacing it.
  ASSERT_EQ(chmod(m_tree.Path("Ostrel.ini").c_str(), 0444), 0);
  m_tree.Write("chosen/Backup.ini", kNewRegistry);
  m_ui.Pick(m_tree.Path("chosen/Backup.ini"));
  Import();
  EXPECT_EQ(Registry(), kNewRegistry);
  EXPECT_EQ(m_model.m_list.Count(), 2);
}

TEST_F(RegistryTransferTest, ImportOfNoProjectsKeepsTheFileAndSaysSo) {
  // Number=0 with a stray entry: the count wins and no project loads. The file is still copied
  // over the registry, as the next check shows, while the list and the active project end up
  // empty.
  const std::string empty = "[Project Index]\nNumber=0\n1=Ghost\n";
  m_tree.Write("chosen/Empty.ini", empty);
  m_ui.Pick(m_tree.Path("chosen/Empty.ini"));
  Import();

  EXPECT_EQ(Registry(), empty);
  EXPECT_TRUE(m_model.m_list.Empty());
  EXPECT_FALSE(m_model.m_active.Project().IsActive());
  ExpectBox(m_ui.Last(), "Error No project is found.", "Importing...",
            MessageIcon::Error);
}

// Whatever the chosen path holds, a failed import leaves the registry, the
// list and the active project as they were.
TEST_F(RegistryTransferTest, FailedImportKeepsTheOldRegistry) {
  m_tree.Make("chosen/folder.ini/\nchosen/file.ini=x");
  ASSERT_EQ(mkfifo(m_tree.Path("chosen/fifo.ini").c_str(), 0644), 0);
  // A folder, a missing file, a path below a regular file, and a FIFO that a blocking open or read
  // would hang on.
  const std::vector<std::string> chosen = {
      m_tree.Path("chosen/folder.ini"), m_tree.Path("chosen/missing.ini"),
      m_tree.Path("chosen/file.ini/below.ini"),
      m_tree.Path("chosen/fifo.ini"),  // must not wait for a writer
  };
  // The cases share one fixture, so each check also shows that the previous failed import changed
  // nothing.
  for (const std::string& path : chosen) {
    SCOPED_TRACE(path);
    m_ui.Pick(path);
    Import();
    EXPECT_EQ(Registry(), kOldRegistry);
    EXPECT_EQ(m_model.m_list.Count(), 1);
    EXPECT_EQ(m_model.m_active.Project().m_strTitle, "Old");
    ExpectBox(m_ui.Last(), "Error while importing projects list.",
              "Importing...", MessageIcon::Error);
  }
}

TEST_F(RegistryTransferTest, ExportWritesAReadOnlyCopyThatLaterExportsSpare) {
  const std::string copy = m_tree.Path("chosen/Copy.ini");
  m_ui.Pick(copy);
  Export();

  EXPECT_EQ(m_tree.Read("chosen/Copy.ini"), kOldRegistry);
  // The exported copy carries no write bit for anyone.
  EXPECT_FALSE(AnyoneCanWrite(copy));
  const std::vector<Shown> shown = m_ui.Record();
  ASSERT_EQ(shown.size(), 2u);
  const FilePickerRequest& request = shown[0].fileRequest;
  EXPECT_EQ(shown[0].kind, ShownKind::FilePicker);
  EXPECT_EQ(shown[0].owner, Owner());
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.title, "Export Projects List");
  EXPECT_EQ(request.folder, platform::HomeFolder());
  EXPECT_EQ(request.defaultName, "Ostrel.ini");
  EXPECT_EQ(request.defaultExtension, "ini");
  EXPECT_EQ(request.filter, "Informations files (*.ini)|*.ini||");
  EXPECT_FALSE(request.mustExist);
  EXPECT_TRUE(request.confirmOverwrite);
  EXPECT_TRUE(request.showHidden);
  ExpectBox(shown[1], "Projects list exported successfully!", "Exporting...",
            MessageIcon::Information);

  // The registry changes; exporting over the read-only copy fails and the
  // copy keeps what it had.
  m_tree.Write("Ostrel.ini", kNewRegistry);
  // The same target again: the copy's read-only mode makes this export fail rather than overwrite
  // it.
  m_ui.Pick(copy);
  Export();
  EXPECT_EQ(m_tree.Read("chosen/Copy.ini"), kOldRegistry);
  ExpectBox(m_ui.Last(), "Error while exporting projects list.", "Exporting...",
            MessageIcon::Error);
  // The failed export leaves the registry itself untouched.
  EXPECT_EQ(Registry(), kNewRegistry);
}

TEST_F(RegistryTransferTest, ExportOverAWritableFileReplacesIt) {
  // A writable file already at the target is simply replaced.
  m_tree.Write("chosen/Copy.ini", "older export, made writable again");
  m_ui.Pick(m_tree.Path("chosen/Copy.ini"));
  Export();
  EXPECT_EQ(m_tree.Read("chosen/Copy.ini"), kOldRegistry);
  EXPECT_EQ(m_ui.Last().text, "Projects list exported successfully!");
}

TEST_F(RegistryTransferTest, RegistryKeptAsALinkExportsItsTextNotTheLink) {
  // shown.ini links to Ostrel.ini, which the next two steps turn into a link to
  // dotfiles/Ostrel.ini, so both names lead to the one real registry.
  m_tree.Make("dotfiles/\nshown.ini -> Ostrel.ini");
  fs::rename(m_tree.Path("Ostrel.ini"), m_tree.Path("dotfiles/Ostrel.ini"));
  fs::create_symlink(m_tree.Path("dotfiles/Ostrel.ini"),
                     m_tree.Path("Ostrel.ini"));
  m_ui.Pick(m_tree.Path("chosen/Copy.ini"));
  Export();
  // The copy is a regular file holding the registry's text, not another link.
  EXPECT_FALSE(fs::is_symlink(m_tree.Path("chosen/Copy.ini")));
  EXPECT_EQ(m_tree.Read("chosen/Copy.ini"), kOldRegistry);
  // Through the link spelling too, the registry is no place for its copy.
  m_ui.Pick(m_tree.Path("shown.ini"));
  Export();
  // Exporting onto a name that resolves to the registry is refused, and the real file keeps its
  // text.
  EXPECT_EQ(m_ui.Last().text, "Error while exporting projects list.");
  EXPECT_EQ(m_tree.Read("dotfiles/Ostrel.ini"), kOldRegistry);
}

TEST_F(RegistryTransferTest, ExportToAnUnwritablePlaceFails) {
  m_tree.Make("chosen/folder.ini/\nchosen/file.ini=x");
  // A folder, a path whose parent folder is missing, a path below a regular file, and the
  // registry's own path.
  const std::vector<std::string> chosen = {
      m_tree.Path("chosen/folder.ini"), m_tree.Path("missing/Copy.ini"),
      m_tree.Path("chosen/file.ini/Copy.ini"),
      m_tree.Path("Ostrel.ini"),  // the registry itself
  };
  for (const std::string& path : chosen) {
    SCOPED_TRACE(path);
    m_ui.Pick(path);
    Export();
    ExpectBox(m_ui.Last(), "Error while exporting projects list.",
              "Exporting...", MessageIcon::Error);
    EXPECT_EQ(Registry(), kOldRegistry);
  }
  // None of the failed exports left a file or a partial copy in chosen.
  EXPECT_EQ(m_tree.Describe("chosen"), "file.ini=x\nfolder.ini/\n");
}

TEST_F(RegistryTransferTest, CancelDoesNothing) {
  const std::string before = m_tree.Describe();
  // nullopt scripts a cancelled picker.
  m_ui.Pick(std::nullopt);
  Import();
  m_ui.Pick(std::nullopt);
  Export();

  const std::vector<Shown> shown = m_ui.Record();
  // Only the two pickers were shown: a cancel shows no message box.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, ShownKind::FilePicker);
  EXPECT_EQ(shown[1].kind, ShownKind::FilePicker);
  EXPECT_EQ(m_tree.Describe(), before);
  EXPECT_EQ(m_model.m_list.Count(), 1);
  EXPECT_EQ(m_model.m_active.Project().m_strTitle, "Old");
}

}  // namespace
}  // namespace ostrel
