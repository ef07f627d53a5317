// The main window as data: its caption, font, size and control table, and
// the numeric IDs its event table binds.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the main window.
namespace main_id {
inline constexpr int kRestore = 1001;
inline constexpr int kBackup = 1002;
inline constexpr int kList = 1006;
inline constexpr int kActivate = 1008;
inline constexpr int kExploreProject = 1011;
inline constexpr int kGroupDetails = 1013;
inline constexpr int kGroupProject = 1014;
inline constexpr int kExploreBackup = 1015;
inline constexpr int kGetCommand = 1016;
inline constexpr int kTitle = 1023;
inline constexpr int kProjectPath = 1024;
inline constexpr int kHide = 1025;
inline constexpr int kBackupPath = 1026;
inline constexpr int kAction = 1028;
inline constexpr int kActionMenu = 1029;
inline constexpr int kRestoreDialog = 1030;
inline constexpr int kExclusionDialog = 1031;
}  // namespace main_id

// The main window: 462 x 186 dialog units, "Ostrel", every control in tab
// order. The two group boxes are hidden: they only carry their members'
// enabled state.
const DialogTemplate& MainWindowTemplate();

}  // namespace ostrel
