// The main window's menus as data: the menu bar and the three popups
// "TrayMenu", "BackupMenu" and "ListMenu", with their command IDs.
#pragma once

#include <span>

class wxMenu;
class wxMenuBar;

namespace ostrel {

// Command IDs of the menus.
namespace cmd {
// "TrayMenu"
inline constexpr int kTrayBackup = 32772;
inline constexpr int kTrayRestore = 32773;
inline constexpr int kTrayExit = 32774;
inline constexpr int kTrayAbout = 32781;
inline constexpr int kTrayExploreProject = 32786;
inline constexpr int kTrayExploreBackup = 32787;
// "BackupMenu": the action button's five actions, in action order
inline constexpr int kActionExploreProject = 32788;
inline constexpr int kActionExploreBackup = 32789;
inline constexpr int kActionChangeFormat = 32803;
inline constexpr int kActionBackupTimer = 32818;
inline constexpr int kActionViewReport = 32811;
// "ListMenu"
inline constexpr int kListExploreProject = 32812;
inline constexpr int kListExploreBackup = 32813;
inline constexpr int kListActivate = 32815;
inline constexpr int kListGetCommand = 32816;
inline constexpr int kListRemoveSelections = 32829;
inline constexpr int kHotBackup = 32835;
inline constexpr int kHotRestore = 32836;
inline constexpr int kChangeProjectPath = 32840;
inline constexpr int kMoveBackupFolder = 32842;
// the menu bar
inline constexpr int kNewProject = 32800;
inline constexpr int kBackupTimers = 32822;
inline constexpr int kAddExistingProject = 32839;
inline constexpr int kDeleteSelections = 32801;
inline constexpr int kDeleteAll = 32830;
inline constexpr int kCleanSettings = 32832;
inline constexpr int kImportList = 32806;
inline constexpr int kExportList = 32808;
inline constexpr int kRemoveSelections = 32828;
inline constexpr int kResetList = 32810;
inline constexpr int kHelpTopics = 32798;
inline constexpr int kAbout = 32796;
}  // namespace cmd

// wx takes menu item IDs below 0x7fff only, and the command IDs lie above
// it: a menu item carries its command ID moved down by this offset. Event
// tables bind MenuItemId(command).
inline constexpr int kMenuIdOffset = 0x4000;
constexpr int MenuItemId(int command) { return command - kMenuIdOffset; }
constexpr int CommandOfMenuItem(int itemId) { return itemId + kMenuIdOffset; }

struct MenuItemTemplate {
  int id;
  const char* text;  // UTF-8
};

struct MenuTemplate {
  const char* title;
  std::span<const MenuItemTemplate> items;
};

// The menu bar's menus, left to right: "New Project" (New Project and Add
// Existing Project: a wx menu bar holds menus only, not commands),
// "Manage", "Project List", "Help". Each opens with Alt and its first
// letter.
std::span<const MenuTemplate> MainMenuBarTemplate();
// The popups, by their names.
const MenuTemplate& TrayMenuTemplate();
const MenuTemplate& BackupMenuTemplate();
const MenuTemplate& ListMenuTemplate();

// A new wx menu, or menu bar, made from the templates (items with
// MenuItemId of their commands); the caller owns it.
wxMenu* CreateMenu(const MenuTemplate& menu);
wxMenuBar* CreateMainMenuBar();

}  // namespace ostrel
