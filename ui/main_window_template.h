// The main window as data: its caption, font, size and control table, and
// the numeric IDs its event table binds.
#pragma once

#include <span>

#include "ui/anchored_layout.h"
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
// Nobody addresses these; their IDs let the layout move them.
inline constexpr int kDetailsFrame = 1101;
inline constexpr int kProjectPathLabel = 1102;
inline constexpr int kBackupPathLabel = 1103;
inline constexpr int kTitleLabel = 1104;
inline constexpr int kCommandsLine = 1105;
}  // namespace main_id

// The main window: 462 x 186 dialog units, "Ostrel", every control in tab
// order. The two group boxes are hidden: they only carry their members'
// enabled state.
const DialogTemplate& MainWindowTemplate();

// How the controls follow a larger or smaller window: the list takes the
// extra room both ways and the path fields the extra width; the buttons
// keep to their corners.
std::span<const ControlAnchor> MainWindowAnchors();

}  // namespace ostrel
