// The main window's one-click restore of its active version (the Restore
// button, and the tray menu's Restore). Headless: the window runs
// QuickRestore on a worker thread and raises m_nBusy meanwhile. Before it
// offers the Restore dialog it may check and repair the active project's
// backup folder (clearing its "Delete" mark in the registry) and settings
// files.
#pragma once

#include <atomic>

#include "commands/active_project_state.h"
#include "commands/command_context.h"
#include "commands/hot_mode.h"
#include "core/profile_file.h"

namespace ostrel {

// With no active version: brings the open Restore dialog forward, or offers
// to open it ("Please select a backup to restore."). Otherwise makes a
// missing project folder, asks (the question depends on Cleanup), and
// restores the version in the active project's format: "Deleting" while
// the folder is emptied (Cleanup), then "Restoring" with the file line and
// Stop. No message at the end. Never throws: an error is shown with the
// context's owner. `restoreOpen` is the main model's m_bRestoreOpen: set
// while the dialog this opens is showing.
void QuickRestore(const CommandContext& context, CProfileFile& registry,
                  CActiveProjectState& active, std::atomic<bool>& restoreOpen);

// The window's "<" beside Restore: the Restore dialog in normal mode. When
// one shows already it comes forward. Otherwise the backup folder and (when
// it is there) the settings files are checked, a repair offered where they
// are not, and the dialog runs with `restoreOpen` set. Throws CExcp from the
// checks (8, 32, 33, 34, as CheckBackupFolder and CheckSettingsFiles say).
void OpenRestoreDialog(const CommandContext& context, CProfileFile& registry,
                       CActiveProjectState& active,
                       std::atomic<bool>& restoreOpen);

// The tray's Restore runs QuickRestore only with a project active and no
// hot sequence running; otherwise it says "No Project selected!". True
// when QuickRestore may start.
bool QuickRestoreAllowedFromTray(const CommandContext& context,
                                 const ActiveProject& active, HotMode hotMode);

}  // namespace ostrel
