/*
 * Describes the main window as data: a table of controls with their kind, text, place and size in
 * dialog units, and a table that says which window edges each control follows on resize. Both
 * tables name controls by the IDs in main_id, so the layout can find each control the template
 * builds. MainWindowTemplate wraps the control table with caption and size, and MainWindowAnchors
 * hands out the anchor table as a span.
 */
#include "ui/main_window_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = main_id;

// Shared by the three detail fields (title and both paths), which show values but take no typing.
constexpr unsigned kReadOnlyEdit = ctl::ReadOnly | ctl::Border;

// Each entry is ID, kind, text, x, y, width, height, then optional flags. The list ends at x = 7 +
// 384 = 391, four units left of the button column at 395.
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
    {id::kDetailsFrame, K::BlackFrame, "", 6, 115, 450, 66},
    {id::kGroupDetails, K::GroupBox, "", 3, 108, 455, 75, ctl::Hidden},
    {id::kProjectPathLabel, K::TextLeft, "Project Path:", 12, 132, 43, 8},
    {id::kBackupPathLabel, K::TextLeft, "Backup Path:", 12, 144, 43, 8},
    {id::kTitleLabel, K::TextLeft, "Project Title:", 12, 120, 42, 8},
    {id::kCommandsLine, K::EtchedLine, "", 9, 157, 446, 1},
    {id::kTitle, K::Edit, "", 61, 120, 385, 12, kReadOnlyEdit},
    {id::kProjectPath, K::Edit, "", 61, 132, 385, 12, kReadOnlyEdit},
    {id::kBackupPath, K::Edit, "", 61, 144, 385, 12, kReadOnlyEdit},
};

namespace edge = anchor;
// Keeps the button column and its group box in the top-right corner beside the list.
constexpr unsigned kTopRight = edge::Top | edge::Right;
constexpr unsigned kBottomLeft = edge::Bottom | edge::Left;
constexpr unsigned kBottomRight = edge::Bottom | edge::Right;
// Following both side edges stretches a control by the window's extra width.
constexpr unsigned kBottomWide = edge::Bottom | edge::Left | edge::Right;

// Every control of kControls has exactly one entry here.
const ControlAnchor kAnchors[] = {
    {id::kActivate, kTopRight},
    {id::kExploreProject, kTopRight},
    {id::kExploreBackup, kTopRight},
    {id::kGetCommand, kTopRight},
    {id::kHide, kTopRight},
    {id::kGroupProject, kTopRight},
    {id::kList, edge::All},
    {id::kBackup, kBottomLeft},
    {id::kExclusionDialog, kBottomLeft},
    {id::kRestore, kBottomLeft},
    {id::kRestoreDialog, kBottomLeft},
    {id::kAction, kBottomRight},
    {id::kActionMenu, kBottomRight},
    {id::kDetailsFrame, kBottomWide},
    {id::kGroupDetails, kBottomWide},
    {id::kProjectPathLabel, kBottomLeft},
    {id::kBackupPathLabel, kBottomLeft},
    {id::kTitleLabel, kBottomLeft},
    {id::kCommandsLine, kBottomWide},
    {id::kTitle, kBottomWide},
    {id::kProjectPath, kBottomWide},
    {id::kBackupPath, kBottomWide},
};

}  // namespace

std::span<const ControlAnchor> MainWindowAnchors() { return kAnchors; }

const DialogTemplate& MainWindowTemplate() {
  // Built once on first call; every caller shares this one object.
  static const DialogTemplate main{
      .caption = "Ostrel",
      .cx = 462,
      .cy = 186,
      .controls = kControls,
  };
  return main;
}

}  // namespace ostrel
