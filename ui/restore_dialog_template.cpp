/*
 * Defines the Restore dialog's control table and hands it out as one shared template that the
 * dialog builder reads.
 */
#include "ui/restore_dialog_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = restore_id;

// Each entry gives x, y, width and height in template units. The black frame (ID -1, bound by no
// handler) encloses Restore, Cleanup, Restore Then Delete, Delete All and Set Active. For example,
// Set Active's bottom edge is 98+14=112, which is inside the frame's bottom edge of 42+73=115.
const ControlTemplate kControls[] = {
    {id::kList, K::ListView, "", 7, 6, 244, 110},
    {id::kExplore, K::PushButton, "Explore", 262, 6, 77, 14},
    {id::kRefresh, K::PushButton, "Refresh", 262, 20, 77, 14},
    {-1, K::BlackFrame, "", 260, 42, 83, 73},
    {id::kRestore, K::PushButton, "Restore", 263, 46, 38, 14},
    {id::kCleanup, K::CheckBox, "Cleanup", 303, 49, 38, 10},
    {id::kRestoreThenDelete, K::PushButton, "Restore Then Delete", 263, 61, 77,
     14},
    {id::kDeleteAll, K::PushButton, "Delete All", 263, 77, 77, 14},
    {id::kSetActive, K::DefPushButton, "Set Active", 273, 98, 59, 14},
    // Two lines: the counts, and a word on what they leave out.
    {id::kChanges, K::TextLeft, "", 7, 121, 336, 17},
};

}  // namespace

const DialogTemplate& RestoreDialogTemplate() {
  // A function-local static is built once, on the first call, and the reference stays valid for
  // the rest of the run.
  static const DialogTemplate restore{
      .caption = " Restore",
      .cx = 350,
      .cy = 142,
      .controls = kControls,
  };
  return restore;
}

}  // namespace ostrel
