// The format switch over a real backup folder: what is asked, what is
// deleted, what the settings file holds afterwards, and what the active
// project keeps. Archivers are found on a PATH the test makes, so the
// located program is known.
#include "commands/format_switch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/canonical_path.h"
#include "platform/folder_lock.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"
#include "tests/support/unprivileged_process.h"

namespace ostrel::testing {
namespace {

constexpr SwitchTiming kQuick{std::chrono::milliseconds(0),
                              std::chrono::milliseconds(100)};

constexpr char kIndexOfTwo[] =
    "[Backup Index]\nNumber=2\n1=Site(00001)\n2=Site(00002)\n";
constexpr char kEmptiedIndex[] = "[Backup Index]\nNumber=0\n";
constexpr char kFind7ZipQuestion[] =
    "Can't find 7-Zip path do you want to find it manually?";
constexpr char kVersionRestoreText[] = "Restore Site(00002)";

std::string ArchiverProgram(const std::string& format) {
  if (format == "7-Zip") return "7zz";
  if (format == "WinRAR") return "rar";
  return "";
}

std::string VersionEnding(const std::string& format) {
  if (format == "7-Zip") return ".7z";
  if (format == "WinRAR") return ".rar";
  return "/";
}

// The names in `folder`, sorted, a folder's with "/", one a line.
std::string Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string() +
                    (entry.is_directory() ? "/" : ""));
  std::sort(names.begin(), names.end());
  std::string lines;
  for (const std::string& name : names) lines += name + "\n";
  return lines;
}

// A project "Site" made active with a version set for its Restore button,
// its backup folder "bak/", and a folder "bin/" with stand-ins for both
// archivers, which is all of PATH unless a test says otherwise.
class SwitchScene {
 public:
  explicit SwitchScene(bool archiversOnPath = true)
      : m_path("PATH", m_tree.Path(archiversOnPath ? "bin" : "none")) {
    m_tree.Make("work/\nbak/\nnone/\nbin/7zz=#!/bin/sh\nbin/rar=#!/bin/sh");
    for (const char* program : {"bin/7zz", "bin/rar"})
      EXPECT_EQ(::chmod(m_tree.Path(program).c_str(), 0755), 0);
    m_active.SetProject({"01", "Site", m_tree.Path("work") + "/", m_backup});
    m_active.SetFormat(m_backup, "Folders", "\"non\"");
    m_active.SetVersion(
        {m_backup + "Site(00002)", m_tree.Path("work") + "/", ""});
    m_active.m_restoreMode = RestoreMode::WithoutCleanup;
    m_active.SetRestoreButtonText(kVersionRestoreText);
  }

  // The project stored in `format`, with two versions on disk and in its
  // index, or none.
  void MakeProject(const std::string& format, bool versions) {
    Write(SettingsText({.format = format,
                        .archiver = Archiver(format),
                        .lastSlot = versions ? 2 : 0,
                        .lastNumber = versions ? 2 : 0,
                        .tail = versions ? kIndexOfTwo : ""}));
    // As OpenSettingsFiles reads it when the project becomes active.
    m_active.SetFormat(m_backup, format, '"' + Archiver(format) + '"');
    if (!versions) return;
    const std::string content = format == "Folders" ? "a.cpp=x" : "";
    for (const char* name : {"Site(00001)", "Site(00002)"})
      m_tree.Make(std::string("bak/") + name + VersionEnding(format) + content);
  }

  // The stored archiver of `format`: a stand-in in "bin/", or "non".
  std::string Archiver(const std::string& format) const {
    const std::string program = ArchiverProgram(format);
    if (program.empty()) return "non";
    return platform::CanonicalPath(m_tree.Path("bin")) + "/" + program;
  }

  SwitchOutcome Switch(const std::string& format) {
    const ProjectDialogTarget target{"Site", m_backup};
    return SwitchFormat({m_ui, Owner(), m_progress}, target, m_active, format,
                        kQuick);
  }

  // The texts of the boxes shown, in order; each checked for its owner.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const Shown& item : m_ui.Record()) {
      EXPECT_EQ(item.owner, Owner());
      if (item.kind == ShownKind::MessageBox) texts.push_back(item.text);
    }
    return texts;
  }

  std::string Settings() const { return m_tree.Read("bak/backupSettings.ini"); }
  void Write(const std::string& settings) const {
    m_tree.Write("bak/backupSettings.ini", settings);
  }
  std::string Folder() const { return Entries(m_backup); }

  static WindowRef Owner() {
    return reinterpret_cast<WindowRef>(std::uintptr_t{0x50});
  }

  TempTree m_tree;
  ScopedEnv m_path;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CActiveProjectState m_active;
  const std::string m_backup = m_tree.Path("bak") + "/";
};

// The active project as the window keeps it, on one line.
std::string ActiveState(const CActiveProjectState& active) {
  const ActiveProject project = active.Project();
  return project.m_strFormatName + "|" + project.m_strArchiverPath + "|" +
         active.RestoreButtonText() + "|" +
         active.Version().m_strRestoreSource + "|" +
         std::to_string(static_cast<int>(active.m_restoreMode.load()));
}

// Each way a switch can end. Unless it switched, nothing on disk and
// nothing of the active project changes. When it switched, the versions are
// gone, the index starts over, the new format and archiver are stored, and
// the active project takes them; when versions were deleted it also
// forgets the version its Restore button offered.
TEST(FormatSwitchTest, EachAnswerLeavesTheFolderAndTheActiveProjectRight) {
  struct Case {
    const char* name;
    const char* stored;
    bool versions;
    const char* format;
    std::vector<Answer> answers;
    bool archiversOnPath;
    std::vector<std::string> boxes;
    SwitchOutcome outcome;
  };
  const std::vector<std::string> formatQuestion = {kFormatChangeQuestion};
  const Case cases[] = {
      {"same format with versions asks nothing",
       "Folders",
       true,
       "Folders",
       {},
       true,
       {},
       SwitchOutcome::SameFormat},
      {"same archive format asks nothing",
       "7-Zip",
       true,
       "7-Zip",
       {},
       true,
       {},
       SwitchOutcome::SameFormat},
      {"no versions switch without the question",
       "Folders",
       false,
       "7-Zip",
       {},
       true,
       {},
       SwitchOutcome::Switched},
      {"versions and No delete nothing",
       "Folders",
       true,
       "7-Zip",
       {Answer::No},
       true,
       formatQuestion,
       SwitchOutcome::Declined},
      {"versions and Yes to 7-Zip",
       "Folders",
       true,
       "7-Zip",
       {Answer::Yes},
       true,
       formatQuestion,
       SwitchOutcome::Switched},
      {"versions and Yes to WinRAR",
       "7-Zip",
       true,
       "WinRAR",
       {Answer::Yes},
       true,
       formatQuestion,
       SwitchOutcome::Switched},
      {"archives back to folders",
       "WinRAR",
       true,
       "Folders",
       {Answer::Yes},
       false,
       formatQuestion,
       SwitchOutcome::Switched},
      {"archiver not found and not looked for",
       "Folders",
       true,
       "7-Zip",
       {Answer::Yes, Answer::No},
       false,
       {kFormatChangeQuestion, kFind7ZipQuestion},
       SwitchOutcome::ArchiverNotFound},
      {"No never looks for the archiver",
       "Folders",
       true,
       "7-Zip",
       {Answer::No},
       false,
       formatQuestion,
       SwitchOutcome::Declined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchScene scene(c.archiversOnPath);
    scene.MakeProject(c.stored, c.versions);
    for (Answer answer : c.answers) scene.m_ui.Answer(answer);
    const std::string settingsBefore = scene.Settings();
    const std::string folderBefore = scene.Folder();
    const std::string activeBefore = ActiveState(scene.m_active);

    EXPECT_EQ(scene.Switch(c.format), c.outcome);

    EXPECT_EQ(scene.Boxes(), c.boxes);
    EXPECT_TRUE(scene.m_ui.ScriptUsed());
    for (const Shown& box : scene.m_ui.Record()) {
      if (box.text != kFormatChangeQuestion) continue;
      EXPECT_EQ(box.caption, "Backup Format");
      EXPECT_EQ(box.icon, MessageIcon::Warning);
      EXPECT_EQ(box.buttons, MessageButtons::YesNoDefaultNo);
    }
    if (c.outcome != SwitchOutcome::Switched) {
      EXPECT_EQ(scene.Settings(), settingsBefore);
      EXPECT_EQ(scene.Folder(), folderBefore);
      EXPECT_EQ(ActiveState(scene.m_active), activeBefore);
      EXPECT_TRUE(scene.m_progress.Setups().empty());
      continue;
    }
    EXPECT_EQ(scene.Folder(), "backupSettings.ini\n");
    EXPECT_EQ(scene.Settings(),
              SettingsText({.format = c.format,
                            .archiver = scene.Archiver(c.format),
                            .tail = kEmptiedIndex}));
    const std::string quoted = '"' + scene.Archiver(c.format) + '"';
    EXPECT_EQ(ActiveState(scene.m_active),
              c.versions ? std::string(c.format) + "|" + quoted + "|Restore||0"
                         : std::string(c.format) + "|" + quoted + "|" +
                               kVersionRestoreText + "|" + scene.m_backup +
                               "Site(00002)|1");
    EXPECT_EQ(scene.m_progress.Steps(), c.versions ? 2 : 0);
    EXPECT_FALSE(scene.m_progress.Showing());
  }
}

// A switch made for a project that is not the active one leaves the active
// project's format and version alone.
TEST(FormatSwitchTest, AnotherProjectsSwitchLeavesTheActiveProjectAlone) {
  SwitchScene scene;
  scene.m_tree.Make("other/");
  scene.m_tree.Write("other/backupSettings.ini",
                     SettingsText({.tail = kIndexOfTwo}));
  scene.m_tree.Make("other/Site(00001)/\nother/Site(00002)/");
  scene.m_ui.Answer(Answer::Yes);
  const ProjectDialogTarget target{"Other", scene.m_tree.Path("other") + "/"};
  const std::string before = ActiveState(scene.m_active);

  EXPECT_EQ(SwitchFormat({scene.m_ui, SwitchScene::Owner(), scene.m_progress},
                         target, scene.m_active, "7-Zip", kQuick),
            SwitchOutcome::Switched);

  EXPECT_EQ(Entries(target.backupFolder), "backupSettings.ini\n");
  EXPECT_EQ(ActiveState(scene.m_active), before);
}

// A backup of the project still holding its folder: error 48 shows, and
// nothing is deleted or stored.
TEST(FormatSwitchTest, ABusyBackupFolderShowsError48AndDeletesNothing) {
  SwitchScene scene;
  scene.MakeProject("Folders", true);
  scene.m_ui.Answer(Answer::Yes);
  std::error_code error;
  const auto held = platform::FolderLock::Acquire(
      scene.m_backup, std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();
  const std::string settings = scene.Settings();
  const std::string folder = scene.Folder();
  const std::string active = ActiveState(scene.m_active);

  EXPECT_EQ(scene.Switch("7-Zip"), SwitchOutcome::Failed);

  const Shown shown = scene.m_ui.Last();
  EXPECT_EQ(shown.kind, ShownKind::MessageBox);
  EXPECT_EQ(shown.text.rfind("Error #48 ", 0), 0u) << shown.text;
  EXPECT_EQ(scene.Settings(), settings);
  EXPECT_EQ(scene.Folder(), folder);
  EXPECT_EQ(ActiveState(scene.m_active), active);
}

// A backup folder the person cannot write: the emptied index and the new
// format do not land, and that is shown as error 50, not taken for a
// switch. The file keeps the old format, and so does the active project.
TEST(FormatSwitchTest, AnIndexThatCannotBeWrittenShowsError50) {
  SwitchScene scene;
  scene.MakeProject("7-Zip", false);
  LetUnprivilegedEnter(scene.m_tree.Root());
  for (const char* path : {"bak", "bak/backupSettings.ini"})
    GiveToUnprivileged(scene.m_tree.Path(path));
  ASSERT_EQ(::chmod(scene.m_backup.c_str(), 0555), 0);
  const std::string settings = scene.Settings();

  // The child's record is its own: it reports what it saw as a number.
  enum Seen : int { kError50 = 1, kNotFailed, kNoBox, kOtherBox, kFormatTaken };
  EXPECT_EQ(RunUnprivileged([&]() -> int {
              if (scene.Switch("Folders") != SwitchOutcome::Failed)
                return kNotFailed;
              if (scene.m_ui.Count() == 0) return kNoBox;
              if (scene.m_ui.Last().text.rfind("Error #50 ", 0) != 0)
                return kOtherBox;
              if (scene.m_active.Project().m_strFormatName != "7-Zip")
                return kFormatTaken;
              return kError50;
            }),
            kError50);

  ::chmod(scene.m_backup.c_str(), 0755);
  EXPECT_EQ(scene.Settings(), settings);
}

}  // namespace
}  // namespace ostrel::testing
