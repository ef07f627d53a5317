// What the settings-file tests share: a model over a temporary registry, a
// scripted person, one active project, scripted stores that write what the
// two configuration dialogs' OK writes, and the files as creation leaves
// them, line for line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "commands/main_model.h"
#include "commands/settings_commands.h"
#include "core/excp.h"
#include "projects/project_settings.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// "backupSettings.ini" of a new project once the Backup Format dialog
// stored the name "Site" (and the Time keys unchanged). A new project links
// unchanged files.
inline const std::string kSettingsAfterFormat =
    SettingsText({.linkUnchanged = 1});

// The same file when the Backup Format dialog was cancelled.
inline const std::string kSettingsWithoutName =
    SettingsText({.backupName = std::nullopt, .linkUnchanged = 1});

// "Exclusions.ini" right after creation (Backup Exclusion dialog cancelled).
inline const std::string kExclusionsAtCreation = ExclusionsAtCreation();

// "Exclusions.ini" after the dialog's OK in exclude mode with nothing set.
inline const std::string kExclusionsSavedEmpty = ExclusionsText();

inline constexpr char kFolderDeletedQuestion[] =
    "The backup folder for this project was deleted by user!\n"
    "Do you want to create it and reconfigure this project";
inline constexpr char kFilesMissingQuestion[] =
    "The project's Setting files dose not found!\n"
    "Do you want to create them and reconfigure this project";
inline constexpr char kSettingsMismatchQuestion[] =
    "The project's Settings file dose not match!\n"
    "Do you want to recreate Setting files and reconfigure this project";
inline constexpr char kExclusionsMismatchQuestion[] =
    "The project's Exceptions file dose not match!\n"
    "Do you want to recreate Setting files and reconfigure this project";

class SettingsFilesTest : public ::testing::Test {
 protected:
  // A window reference that only the scripted Ui sees; never dereferenced.
  WindowRef Owner() const {
    return reinterpret_cast<WindowRef>(std::uintptr_t{0x40});
  }

  // Makes "Site" (project folder "work/", backup folder "bak/") active.
  void ActivateSite() {
    m_model.m_active.SetProject(
        {"01", "Site", m_tree.Path("work") + "/", m_backup});
  }

  // What the Backup Format dialog's OK stores: the name and the time parts
  // as they were.
  static DialogStore StoreFormat(std::string name) {
    return [name](const ProjectDialogTarget& target) {
      const TimeParts unchanged{{"Date", "Day Name", "Time"}, false};
      EXPECT_TRUE(CProjectSettings(target.backupFolder)
                      .WriteNameAndTime(name, unchanged));
    };
  }

  // What the Backup Exclusion dialog's OK stores, with `choices`.
  DialogStore StoreExclusions(ExclusionChoices choices = {}) {
    return [this, choices](const ProjectDialogTarget& target) {
      EXPECT_TRUE(SaveExclusions(m_model.m_strExclusionLines,
                                 target.backupFolder, choices));
    };
  }

  // The project dialogs shown, as "Backup Format|title|folder" lines.
  std::string DialogsShown() const {
    std::string shown;
    for (const Shown& item : m_ui.Record()) {
      if (item.kind != ShownKind::ProjectDialog) continue;
      EXPECT_EQ(item.owner, Owner());
      shown += item.text + "|" + item.target.title + "|" +
               item.target.backupFolder + "\n";
    }
    return shown;
  }

  // The one question shown, checked for its caption, icon, buttons and
  // owner; its text is returned.
  std::string OnlyQuestion() const {
    const auto record = m_ui.Record();
    std::string text;
    int questions = 0;
    for (const Shown& item : record) {
      if (item.kind != ShownKind::MessageBox) continue;
      ++questions;
      EXPECT_EQ(item.caption, "Reconfiguring...");
      EXPECT_EQ(item.icon, MessageIcon::Error);
      EXPECT_EQ(item.buttons, MessageButtons::YesNo);
      EXPECT_EQ(item.owner, Owner());
      text = item.text;
    }
    EXPECT_EQ(questions, 1);
    return text;
  }

  // The error number that `run` throws, or -1 when it throws none.
  template <typename Run>
  static int ErrorOf(Run run) {
    try {
      run();
    } catch (const CExcp& error) {
      return ErrorNumber(error.m_nError);
    }
    return -1;
  }

  TempTree m_tree;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  CMainModel m_model{m_tree.Path("Ostrel.ini"), m_ui, m_progress, Owner()};
  const std::string m_backup = m_tree.Path("bak") + "/";
};

}  // namespace ostrel::testing
