/*
 * The Backup Timer dialog's control table, each entry's numbers being x, y, width and height in
 * dialog units, handed out through one function-local static.
 */
#include "ui/backup_timer_dialog_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = timer_id;

const ControlTemplate kControls[] = {
    {id::kNoInterruption, K::CheckBox, " No Interruption", 7, 7, 67, 10},
    {id::kInfinity, K::CheckBox, " Infinity", 7, 18, 41, 10},
    {id::kShutdown, K::CheckBox, " Shutdown On Complete", 7, 29, 93, 10},
    {-1, K::GroupBox, "", 6, 40, 213, 75},
    {id::kStatus, K::TextCentre, "", 74, 50, 76, 22},
    {id::kFieldsLabel, K::TextLeft, "Hours          Minutes", 146, 86, 64, 8},
    {id::kStartOrDisable, K::DefPushButton, "Start", 9, 97, 60, 14},
    {id::kHoursEdit, K::Edit, "", 144, 97, 21, 14,
     ctl::Border | ctl::CentreText},
    {id::kHoursSpin, K::UpDown, "", 166, 97, 11, 14},
    {id::kMinutesEdit, K::Edit, "", 183, 97, 21, 14,
     ctl::Border | ctl::CentreText},
    {id::kMinutesSpin, K::UpDown, "", 205, 97, 11, 14},
};

}  // namespace

const DialogTemplate& BackupTimerDialogTemplate() {
  // Built on the first call only; later calls return the same object, so the reference stays valid
  // for the rest of the program.
  static const DialogTemplate timer{
      .caption = "Backup Timer",
      .cx = 226,
      .cy = 122,
      .controls = kControls,
  };
  return timer;
}

}  // namespace ostrel
