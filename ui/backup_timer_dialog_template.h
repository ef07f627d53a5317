// The Backup Timer dialog as data: its caption, font, size and control
// table, and the numeric IDs its handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the Backup Timer dialog.
namespace timer_id {
inline constexpr int kMinutesEdit = 1117;
inline constexpr int kMinutesSpin = 1118;
inline constexpr int kInfinity = 1119;
inline constexpr int kShutdown = 1120;
inline constexpr int kStartOrDisable = 1121;
inline constexpr int kStatus = 1122;  // "Started" or "Disabled", large
inline constexpr int kHoursEdit = 1123;
inline constexpr int kHoursSpin = 1124;
inline constexpr int kNoInterruption = 1125;
inline constexpr int kFieldsLabel = 1127;  // "Hours   Minutes"
}  // namespace timer_id

// The Backup Timer dialog: 226 x 122 dialog units, "Backup Timer", every
// control in tab order.
const DialogTemplate& BackupTimerDialogTemplate();

}  // namespace ostrel
