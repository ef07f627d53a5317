#include "ui/format_dialog_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = format_id;

const ControlTemplate kControls[] = {
    {id::kFolders, K::Radio, " Folders", 33, 19, 41, 10, ctl::GroupStart},
    {id::kSevenZip, K::Radio, " 7-Zip", 115, 19, 34, 10},
    {id::kWinRar, K::Radio, " Winrar", 183, 19, 39, 10},
    {id::kName, K::Edit, "", 72, 58, 111, 12, ctl::Border},
    // Sorted in the template, yet every item goes in at its own place.
    // Wider than a list with a slim arrow would need: GTK's drop-down
    // button takes a third of the width, and "Day Name" must still show.
    {id::kFirstTime, K::DropDownCombo, "", 12, 97, 60, 30},
    {id::kSecondTime, K::DropDownCombo, "", 74, 97, 60, 30},
    {id::kThirdTime, K::DropDownCombo, "", 136, 97, 60, 30},
    {id::kUsa, K::CheckButton, "USA", 203, 97, 37, 13},
    {id::kRest, K::PushButton, "Rest", 203, 111, 37, 13},
    {id::kTest, K::PushButton, "Test", 203, 125, 37, 13},
    {id::kOk, K::DefPushButton, "OK", 98, 155, 60, 14},
    {-1, K::GroupBox, "Data", 7, 5, 241, 33},
    {-1, K::GroupBox, "Time", 7, 84, 242, 62},
    {id::kPreview, K::TextCentre, "", 12, 119, 184, 18, ctl::Border},
    {-1, K::GroupBox, "Backups Name", 7, 45, 241, 32},
};

}  // namespace

const DialogTemplate& FormatDialogTemplate() {
  static const DialogTemplate format{
      .caption = "Backup Format",
      .cx = 255,
      .cy = 175,
      .controls = kControls,
  };
  return format;
}

}  // namespace ostrel
