#include "ui/main_window_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = main_id;

constexpr unsigned kReadOnlyEdit = ctl::ReadOnly | ctl::Border;

const ControlTemplate kControls[] = {
    {id::kActivate, K::DefPushButton, "Activate", 395, 7, 60, 14},
    {id::kExploreProject, K::PushButton, "Explore Project", 395, 22, 60, 14},
    {id::kExploreBackup, K::PushButton, "Explore Backup", 395, 37, 60, 14},
    {id::kGetCommand, K::PushButton, "Get Command", 395, 52, 60, 14},
    {id::kHide, K::PushButton, "Hide", 395, 77, 60, 23},
    {id::kList, K::ListView, "", 7, 8, 384, 91, ctl::MultiSelect},
    {id::kBackup, K::PushButton, "Backup", 16, 162, 60, 14},
    {id::kExclusionDialog, K::PushButton, "<", 75, 162, 14, 14},
    {id::kRestore, K::PushButton, "Restore (R) backup(0001)", 100, 162, 102,
     14},
    {id::kRestoreDialog, K::PushButton, "<", 201, 162, 14, 14},
    {id::kAction, K::PushButton, "Press", 374, 162, 60, 14},
    {id::kActionMenu, K::IconButton, "?", 433, 162, 11, 14},
    {id::kGroupProject, K::GroupBox, "", 394, 1, 63, 68, ctl::Hidden},
    {-1, K::BlackFrame, "", 6, 115, 450, 66},
    {id::kGroupDetails, K::GroupBox, "", 3, 108, 455, 75, ctl::Hidden},
    {-1, K::TextLeft, "Project Path:", 12, 132, 43, 8},
    {-1, K::TextLeft, "Backup Path:", 12, 144, 43, 8},
    {-1, K::TextLeft, "Project Title:", 12, 120, 42, 8},
    {-1, K::EtchedLine, "", 9, 157, 446, 1},
    {id::kTitle, K::Edit, "", 61, 120, 385, 12, kReadOnlyEdit},
    {id::kProjectPath, K::Edit, "", 61, 132, 385, 12, kReadOnlyEdit},
    {id::kBackupPath, K::Edit, "", 61, 144, 385, 12, kReadOnlyEdit},
};

}  // namespace

const DialogTemplate& MainWindowTemplate() {
  static const DialogTemplate main{
      .caption = "Ostrel",
      .cx = 462,
      .cy = 186,
      .controls = kControls,
  };
  return main;
}

}  // namespace ostrel
