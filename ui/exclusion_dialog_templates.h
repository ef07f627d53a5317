// The Backup Exclusion dialog as data: the dialog itself (the mode, the
// number of versions, the report, the filter and the tab control) and its
// two pages of preset boxes, "Visual Studio" and "Linux", in dialog units.
//
// The pages' boxes carry the ids and labels of their presets' tables
// (commands/exclusion_dialog_rules.h); each page ends with a hidden group
// box around its boxes, which enables and disables them together.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the dialog and of its pages' group boxes.
namespace exclusion_id {
inline constexpr int kMaxBackups = 1037;
inline constexpr int kLinkUnchanged = 1150;
inline constexpr int kFilter = 1034;
inline constexpr int kTabs = 1100;
inline constexpr int kExclude = 1102;
inline constexpr int kInclude = 1103;
inline constexpr int kReport = 1105;
inline constexpr int kOnRoot = 1106;
inline constexpr int kViewResult = 1107;
inline constexpr int kOk = 1128;
inline constexpr int kVisualStudioGroup = 1108;
inline constexpr int kLinuxGroup = 1149;
}  // namespace exclusion_id

// "Backup Exclusion": 206 x 251 dialog units, every control in tab order.
// The report list's items are the report kinds, added by the dialog.
const DialogTemplate& ExclusionDialogTemplate();

// The pages, 193 x 127 dialog units each, without a caption.
const DialogTemplate& VisualStudioPageTemplate();
const DialogTemplate& LinuxPageTemplate();

}  // namespace ostrel
