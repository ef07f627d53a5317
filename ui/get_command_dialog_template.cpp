// The upper rows keep their places of the 330 x 84 dialog; the build
// system's rows are added below OK, their edits three lines high so that a
// Makefile rule shows whole.
#include "ui/get_command_dialog_template.h"

#include <wx/defs.h>

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = get_command_id;

constexpr unsigned kLine = ctl::Border | ctl::ReadOnly;
constexpr unsigned kLines = kLine | ctl::MultiLine;

const ControlTemplate kControls[] = {
    {id::kCopyByNumber, K::PushButton, "Copy", 272, 22, 50, 14},
    {id::kCopyByPath, K::PushButton, "Copy", 272, 40, 50, 14},
    {wxID_OK, K::DefPushButton, "OK", 134, 65, 60, 14},
    {id::kByNumber, K::Edit, "", 39, 23, 228, 12, kLine},
    {id::kByPath, K::Edit, "", 39, 41, 228, 12, kLine},
    {-1, K::TextLeft, "Number:", 8, 25, 28, 8},
    {-1, K::TextLeft, "Path:", 8, 43, 18, 8},
    {-1, K::TextLeft,
     "Passing a number is recommended because it's more efficient", 66, 7, 196,
     8},
    {-1, K::EtchedLine, "", 8, 86, 314, 1},
    {-1, K::TextLeft, "For:", 8, 95, 28, 8},
    {id::kForm, K::DropDownList, "", 39, 93, 80, 60},
    {id::kFormByNumber, K::Edit, "", 39, 110, 228, 26, kLines},
    {id::kCopyFormByNumber, K::PushButton, "Copy", 272, 110, 50, 14},
    {id::kFormByPath, K::Edit, "", 39, 139, 228, 26, kLines},
    {id::kCopyFormByPath, K::PushButton, "Copy", 272, 139, 50, 14},
    {-1, K::TextLeft, "Number:", 8, 112, 28, 8},
    {-1, K::TextLeft, "Path:", 8, 141, 18, 8},
};

}  // namespace

const DialogTemplate& GetCommandDialogTemplate() {
  static const DialogTemplate getCommand{
      .caption = "Get Command",
      .cx = 330,
      .cy = 172,
      .hasSysMenu = false,
      .toolWindow = true,
      .controls = kControls,
  };
  return getCommand;
}

}  // namespace ostrel
