// The dialog of New Project and Add Existing Project as data: its caption,
// font, size and control table, and the numeric IDs its handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the project dialog.
namespace project_id {
inline constexpr int kCancel = 2;
inline constexpr int kProjectPath = 1017;
inline constexpr int kBrowseProject = 1018;
inline constexpr int kTitle = 1019;
inline constexpr int kBackupPath = 1021;
inline constexpr int kBrowseBackup = 1022;
inline constexpr int kConfirm = 1076;
}  // namespace project_id

// The dialog: 329 x 95 dialog units, "New Project", the three fields with
// their labels and Browse buttons, OK (the default button) and Cancel in an
// etched frame, every control in tab order.
const DialogTemplate& ProjectDialogTemplate();

}  // namespace ostrel
