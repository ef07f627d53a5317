// What the settings-file tests share: a model over a temporary registry, a
// scripted person, one active project, scripted stores that write what the
// two configuration dialogs' OK writes, and the files as creation leaves
// them, line for line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commands/main_model.h"
#include "commands/settings_commands.h"
#include "core/excp.h"
#include "core/profile_file.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_tree.h"

namespace ostrel::testing {

// "backupSettings.ini" of a new project once the Backup Format dialog
// stored the name "Site" (and the Time keys unchanged).
inline constexpr char kSettingsAfterFormat[] =
    "[Restore Index]\n"
    "Cleanup=0\n"
    "[Format]\n"
    "AppName=Folders\n"
    "Path=non\n"
    "BaksName=Site\n"
    "[Time]\n"
    "1=Date\n"
    "2=Day Name\n"
    "3=Time\n"
    "USA=0\n"
    "[Timer]\n"
    "Interruption=1\n"
    "Infinity=0\n"
    "Shutdown=0\n"
    "[Number Of Backups]\n"
    "Number=0\n"
    "Last Bak=0\n"
    "ActualNum=0\n";

// The same file when the Backup Format dialog was cancelled.
inline constexpr char kSettingsWithoutName[] =
    "[Restore Index]\n"
    "Cleanup=0\n"
    "[Format]\n"
    "AppName=Folders\n"
    "Path=non\n"
    "[Time]\n"
    "1=Date\n"
    "2=Day Name\n"
    "3=Time\n"
    "USA=0\n"
    "[Timer]\n"
    "Interruption=1\n"
    "Infinity=0\n"
    "Shutdown=0\n"
    "[Number Of Backups]\n"
    "Number=0\n"
    "Last Bak=0\n"
    "ActualNum=0\n";

// "Exclusions.ini" right after creation (Backup Exclusion dialog cancelled).
inline constexpr char kExclusionsAtCreation[] =
    "[Exclusions]\n"
    "Debug=0\n"
    "IDB=0\n"
    "OLD=0\n"
    "Upgrade=0\n";

// "Exclusions.ini" after the dialog's OK in exclude mode with nothing set.
inline constexpr char kExclusionsSavedEmpty[] =
    "[Exclusions]\n"
    "Debug=0\n"
    "IDB=0\n"
    "OLD=0\n"
    "Upgrade=0\n"
    "EXE=0\n"
    "DLL=0\n"
    "Exist=0\n"
    "[Report]\n"
    "Type=0\n"
    "[Filter]\n"
    "Result=0\n"
    "Root=0\n"
    "Type=0\n";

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

  // What the Backup Format dialog's OK stores: the name and the time parts.
  static DialogStore StoreFormat(std::string name) {
    return [name](const ProjectDialogTarget& target) {
      CProfileFile settings;
      settings.SetPath(target.backupFolder + "backupSettings.ini");
      settings.WriteString("Format", "BaksName", name);
      settings.WriteString("Time", "1", "Date");
      settings.WriteString("Time", "2", "Day Name");
      settings.WriteString("Time", "3", "Time");
      settings.WriteInt("Time", "USA", 0);
    };
  }

  // What the Backup Exclusion dialog's OK stores, with `choices`.
  DialogStore StoreExclusions(ExclusionChoices choices = {}) {
    return [this, choices](const ProjectDialogTarget& target) {
      SaveExclusions(m_model, target.backupFolder, choices);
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
