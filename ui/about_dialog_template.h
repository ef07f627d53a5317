// The About box and its Thanks box as data: captionless boxes of the same
// frame and size, their control tables and the IDs their handlers bind.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the About box.
namespace about_id {
inline constexpr int kOk = 1;
inline constexpr int kThanks = 2;  // also what Escape presses
inline constexpr int kVersion = 1078;
inline constexpr int kAuthor = 1090;
// The e-mail and home-page lines: the program has neither, so they stay
// hidden; the rows keep the box's layout whole should it ever get them.
inline constexpr int kMailLabel = 1091;
inline constexpr int kMail = 1087;
inline constexpr int kHomeLabel = 1092;
inline constexpr int kHome = 1089;
inline constexpr int kLogo = 159;  // the picture, placed by the box itself
}  // namespace about_id

// Control IDs of the Thanks box.
namespace thanks_id {
inline constexpr int kOk = 1;
inline constexpr int kBegun = 1097;  // when the work began
inline constexpr int kThanks = 1098;
}  // namespace thanks_id

// The About box: 288 x 111 dialog units, no title bar.
const DialogTemplate& AboutDialogTemplate();
// The Thanks box: the About box's frame and size, no title bar.
const DialogTemplate& ThanksDialogTemplate();

}  // namespace ostrel
