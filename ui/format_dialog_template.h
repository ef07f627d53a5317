// The Backup Format dialog as data: its caption, font, size and control
// table, and the numeric IDs its handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the Backup Format dialog.
namespace format_id {
inline constexpr int kFolders = 1065;
inline constexpr int kSevenZip = 1067;
inline constexpr int kWinRar = 1068;
inline constexpr int kFirstTime = 1110;  // the three time-element lists
inline constexpr int kSecondTime = 1111;
inline constexpr int kThirdTime = 1112;
inline constexpr int kRest = 1113;
inline constexpr int kTest = 1114;
inline constexpr int kUsa = 1115;
inline constexpr int kPreview = 1116;
inline constexpr int kName = 1117;
inline constexpr int kOk = 1101;
}  // namespace format_id

// The Backup Format dialog: 255 x 175 dialog units, "Backup Format", every
// control in tab order. The time lists are drop-downs that tell when they
// open, since each is refilled then.
const DialogTemplate& FormatDialogTemplate();

}  // namespace ostrel
