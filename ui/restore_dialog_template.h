// The Restore dialog as data: its caption, font, size and control table,
// and the numeric IDs its handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the Restore dialog.
namespace restore_id {
inline constexpr int kList = 1126;
inline constexpr int kExplore = 1028;
inline constexpr int kRefresh = 1029;
inline constexpr int kRestore = 1125;
inline constexpr int kCleanup = 1039;
inline constexpr int kRestoreThenDelete = 1011;
inline constexpr int kDeleteAll = 1010;
inline constexpr int kSetActive = 1013;
// The line under the list that tells what restoring the selected version
// would change in the project folder.
inline constexpr int kChanges = 1127;
}  // namespace restore_id

// The Restore dialog: " Restore", the list of versions with its buttons on
// the right, every control in tab order, and below them the line of
// changes, for which the dialog is taller than the list alone needs.
const DialogTemplate& RestoreDialogTemplate();

}  // namespace ostrel
