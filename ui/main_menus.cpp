/*
 * Builds the main window's menu bar and its three popups from constant tables of command IDs and
 * UTF-8 labels. Each table is viewed through a span in a MenuTemplate, and the accessors hand
 * those templates out. CreateMenu turns one template into a wxMenu, and CreateMainMenuBar does
 * this for each bar menu in order.
 */
#include "ui/main_menus.h"

#include <wx/menu.h>

namespace ostrel {
namespace {

// Both ways a project gets into the list, so the menu is never a drop-down
// of one entry.
const MenuItemTemplate kNewProjectItems[] = {
    {cmd::kNewProject, "New Project"},
    {cmd::kAddExistingProject, "Add Existing Project"},
};
// Add Existing Project appears here as well as under New Project; both items carry the same
// command, so one handler serves either.
const MenuItemTemplate kManageItems[] = {
    {cmd::kBackupTimers, "Backup Timers"},
    {cmd::kAddExistingProject, "Add Existing Project"},
    {cmd::kDeleteSelections, "Delete Selections"},
    {cmd::kDeleteAll, "Delete All"},
    {cmd::kCleanSettings, "Clean Settings"},
};
const MenuItemTemplate kProjectListItems[] = {
    {cmd::kImportList, "Import Projects List"},
    {cmd::kExportList, "Export Projects List"},
    {cmd::kRemoveSelections, "Remove Selections"},
    {cmd::kResetList, "Reset Pojects List"},
};
const MenuItemTemplate kHelpItems[] = {
    {cmd::kHelpTopics, "Help Topics"},
    {cmd::kAbout, "About"},
};
const MenuTemplate kMenuBar[] = {
    {"New Project", kNewProjectItems},
    {"Manage", kManageItems},
    {"Project List", kProjectListItems},
    {"Help", kHelpItems},
};

// The tray's About has a command of its own, apart from the Help menu's About.
const MenuItemTemplate kTrayItems[] = {
    {cmd::kTrayBackup, "Backup"},
    {cmd::kTrayRestore, "Restore"},
    {cmd::kTrayExploreProject, "Explore Project"},
    {cmd::kTrayExploreBackup, "Explore Backup"},
    {cmd::kTrayAbout, "About"},
    {cmd::kTrayExit, "Exit"},
};
// Kept in the action button's order, which is the table order and not ascending ID order: View Bak
// Report's ID lies below Backup Timer's.
const MenuItemTemplate kBackupItems[] = {
    {cmd::kActionExploreProject, "Explore Project"},
    {cmd::kActionExploreBackup, "Explore Backup"},
    {cmd::kActionChangeFormat, "Change Format"},
    {cmd::kActionBackupTimer, "Backup Timer"},
    {cmd::kActionViewReport, "View Bak Report"},
};
const MenuItemTemplate kListItems[] = {
    {cmd::kListActivate, "Activate"},
    {cmd::kListExploreProject, "Explore Project"},
    {cmd::kListExploreBackup, "Explore Backup"},
    {cmd::kListGetCommand, "Get Command"},
    {cmd::kHotBackup, "Hot Backup"},
    {cmd::kHotRestore, "Hot Restore"},
    {cmd::kChangeProjectPath, "Change Project Path"},
    {cmd::kMoveBackupFolder, "Move Backup Folder"},
    {cmd::kListRemoveSelections, "Remove Selections"},
};

}  // namespace

std::span<const MenuTemplate> MainMenuBarTemplate() { return kMenuBar; }

const MenuTemplate& TrayMenuTemplate() {
  // A static constexpr local lives for the whole program, so the returned reference never dangles;
  // the same holds for the other two popups.
  static constexpr MenuTemplate tray{"TrayMenu", kTrayItems};
  return tray;
}

const MenuTemplate& BackupMenuTemplate() {
  static constexpr MenuTemplate backup{"BackupMenu", kBackupItems};
  return backup;
}

const MenuTemplate& ListMenuTemplate() {
  static constexpr MenuTemplate list{"ListMenu", kListItems};
  return list;
}

wxMenu* CreateMenu(const MenuTemplate& menu) {
  auto* created = new wxMenu;
  for (const MenuItemTemplate& item : menu.items) {
    // "Backup Timers" shows whether its window is open.
    const wxItemKind kind =
        item.id == cmd::kBackupTimers ? wxITEM_CHECK : wxITEM_NORMAL;
    // MenuItemId moves each command down by 0x4000, so New Project's 32800 becomes item 16416;
    // CommandOfMenuItem adds the offset back.
    created->Append(MenuItemId(item.id), wxString::FromUTF8(item.text),
                    wxString(), kind);
  }
  return created;
}

wxMenuBar* CreateMainMenuBar() {
  auto* bar = new wxMenuBar;
  // Each bar menu is a fresh wxMenu handed to the bar, which then owns it; the caller owns only
  // the bar.
  for (const MenuTemplate& menu : MainMenuBarTemplate()) {
    // Alt and the first letter open it; the four first letters differ.
    bar->Append(CreateMenu(menu), "&" + wxString::FromUTF8(menu.title));
  }
  return bar;
}

}  // namespace ostrel
