// The questions a restore asks before it changes the project folder, with
// the caption they share. The Restore dialog's and the Restore button's
// question about replacing files differ in one letter.
#pragma once

namespace ostrel {

inline constexpr char kRestoreQuestionCaption[] =
    "Restore Selection & Delete All";
inline constexpr char kCleanupRestoreQuestion[] =
    "Are you sure you want to restore selected backup";
inline constexpr char kDialogReplaceQuestion[] =
    "Are you sure you want to replace project files that have same name in "
    "the selected backup";
inline constexpr char kButtonReplaceQuestion[] =
    "Are you sure you want to replace Project files that have same name in "
    "the selected backup";

}  // namespace ostrel
