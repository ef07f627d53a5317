// The commands over a project's two settings files: creating them with
// the configuration dialogs, binding the active project's, and checking and
// repairing a project's backup folder and files before it is used.
//
// They receive the context the dialogs and questions show through, the
// active project whose files they bind, and the registry where a repair
// clears the project's "Delete" mark; nothing else of the main model.
#pragma once

#include <string>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "core/profile_file.h"
#include "projects/settings_files.h"

namespace ostrel {

// Creates both settings files of the project `title` in `backupFolder`
// (ending with "/") with their values at creation, then lets the person
// complete them with the Backup Format and Backup Exclusion dialogs. When
// the folder is the active project's, its format becomes "Folders" with
// archiver "non". Throws CExcp 8 when the folder cannot be made and 50 when
// a file does not take its values, before any dialog opens.
void CreateSettingsFiles(const CommandContext& context,
                         CActiveProjectState& active, const std::string& title,
                         const std::string& backupFolder);

// Loads the active project's format name and archiver path (the latter in
// double quotes) from its settings file.
void OpenSettingsFiles(CActiveProjectState& active);

// True when `folder` is a directory and `registry` does not mark `title`
// deleted. Otherwise asks to recreate it: Yes makes the folder, clears
// "Delete", creates the settings files and returns false; No throws CExcp 8.
// The question's default is No when a settings file there holds something
// that recreating would overwrite, else Yes.
bool CheckBackupFolder(const CommandContext& context, CProfileFile& registry,
                       CActiveProjectState& active, const std::string& folder,
                       const std::string& title);

// True when both files of the active project exist and have their sections
// where they belong. Otherwise asks to recreate them: Yes creates them and
// returns false; No throws CExcp 32 (missing), 33 (backupSettings.ini does
// not match) or 34 (Exclusions.ini does not match). As above, the default
// is No when either file holds something recreating would overwrite.
bool CheckSettingsFiles(const CommandContext& context,
                        CActiveProjectState& active);

// SaveExclusionsFile for the Backup Exclusion dialog: the lines written
// become `exclusionLines` (the main model's m_strExclusionLines; kept when
// none were written or the save failed). False when a key of either file
// did not land.
bool SaveExclusions(std::string& exclusionLines,
                    const std::string& backupFolder,
                    const ExclusionChoices& choices);

}  // namespace ostrel
