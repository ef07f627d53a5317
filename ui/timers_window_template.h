// The Manage Backup Timers window as data: its caption, size and control
// table, and the numeric IDs its handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

namespace timers_id {
inline constexpr int kList = 1123;
inline constexpr int kStopAll = 1124;
inline constexpr int kStopSelected = 1125;
}  // namespace timers_id

// The window: the list of running timers, one row each, and under it the
// two buttons that stop the selected timers or all of them.
const DialogTemplate& TimersWindowTemplate();

}  // namespace ostrel
