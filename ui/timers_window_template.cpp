#include "ui/timers_window_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = timers_id;

// The list is as wide as its six columns and a scroll bar.
const ControlTemplate kControls[] = {
    {id::kList, K::ListView, "", 7, 7, 240, 100, ctl::MultiSelect},
    {id::kStopSelected, K::PushButton, "Stop Timers", 119, 113, 62, 14},
    {id::kStopAll, K::PushButton, "Stop All Timers", 185, 113, 62, 14},
};

}  // namespace

const DialogTemplate& TimersWindowTemplate() {
  static const DialogTemplate timers{
      .caption = "Manage Backup Timers",
      .cx = 254,
      .cy = 134,
      .controls = kControls,
  };
  return timers;
}

}  // namespace ostrel
