// The Get Command dialog as data: its caption, font, size and control
// table, and the numeric IDs its handlers bind. Below the two command lines
// and OK, a choice of build system and the two lines in its form.
#pragma once

#include "ui/dialog_template.h"

namespace ostrel {

// Control IDs of the Get Command dialog.
namespace get_command_id {
inline constexpr int kCopyByPath = 1074;
inline constexpr int kCopyByNumber = 1075;
inline constexpr int kByPath = 1070;    // the shell line naming the folder
inline constexpr int kByNumber = 1071;  // the shell line naming "#N"
inline constexpr int kForm = 1076;      // Shell, CMake or Makefile
inline constexpr int kFormByNumber = 1077;
inline constexpr int kFormByPath = 1078;
inline constexpr int kCopyFormByNumber = 1079;
inline constexpr int kCopyFormByPath = 1080;
}  // namespace get_command_id

// The Get Command dialog: 330 x 170 dialog units, "Get Command", a tool
// window without close box, every control in tab order.
const DialogTemplate& GetCommandDialogTemplate();

}  // namespace ostrel
