#include "ui/project_dialog_template.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = project_id;

const ControlTemplate kControls[] = {
    {-1, K::TextLeft, "Title:", 12, 11, 17, 8},
    {id::kTitle, K::Edit, "", 42, 9, 120, 12, ctl::Border},
    {-1, K::TextLeft, "Project:", 12, 27, 26, 8},
    {id::kProjectPath, K::Edit, "", 42, 25, 210, 12, ctl::Border},
    {id::kBrowseProject, K::PushButton, "Browse", 260, 24, 60, 14},
    {-1, K::TextLeft, "Backup:", 12, 43, 26, 8},
    {id::kBackupPath, K::Edit, "", 42, 41, 210, 12, ctl::Border},
    {id::kBrowseBackup, K::PushButton, "Browse", 260, 41, 60, 14},
    {id::kConfirm, K::DefPushButton, "OK", 86, 69, 60, 14},
    {id::kCancel, K::PushButton, "Cancel", 183, 69, 60, 14},
    // The etched frame around the two buttons at the foot.
    {-1, K::BlackFrame, "", 6, 63, 317, 26},
};

}  // namespace

const DialogTemplate& ProjectDialogTemplate() {
  // The frame's right and bottom edges (323, 89) plus the left margin.
  static const DialogTemplate dialog{
      .caption = "New Project",
      .cx = 329,
      .cy = 95,
      .controls = kControls,
  };
  return dialog;
}

}  // namespace ostrel
