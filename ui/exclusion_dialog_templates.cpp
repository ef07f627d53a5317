// The pages' rows are made once from the presets' tables, so a box's id and
// label can never drift from the preset it stands for.
#include "ui/exclusion_dialog_templates.h"

#include <array>
#include <cstddef>

#include "commands/exclusion_dialog_rules.h"

namespace ostrel {
namespace {

using K = ControlKind;
namespace id = exclusion_id;

// The dialog's rows in tab order: id, kind, label, then x, y, width and height in dialog units. An
// id of -1 marks a label or line the code never looks up. GroupStart on Exclude opens the radio
// group that Include joins.
const ControlTemplate kDialogControls[] = {
    {id::kExclude, K::RadioButton, "Exclude", 16, 6, 60, 14, ctl::GroupStart},
    {id::kInclude, K::RadioButton, "Include", 130, 6, 60, 14},
    {id::kMaxBackups, K::Edit, "", 92, 36, 21, 12,
     ctl::Border | ctl::CentreText},
    {id::kLinkUnchanged, K::CheckBox, "Link Unchanged", 122, 37, 80, 10},
    {id::kTabs, K::TabControl, "", 7, 95, 192, 128},
    {id::kOk, K::DefPushButton, "OK", 72, 230, 60, 14},
    {-1, K::TextLeft, "Number of Backups:", 7, 38, 65, 8},
    {-1, K::EtchedLine, "", 3, 26, 200, 1},
    {-1, K::TextLeft, "Backup Report:", 7, 54, 50, 8},
    {id::kReport, K::DropDownList, "", 62, 52, 85, 30},
    {id::kFilter, K::Edit, "", 30, 72, 124, 12, ctl::Border},
    {-1, K::TextLeft, "Filter:", 8, 74, 20, 8},
    {id::kOnRoot, K::CheckBox, "On Root", 160, 73, 43, 10},
    {id::kViewResult, K::CheckBox, "View Result", 153, 54, 50, 10},
};

// A box's x, y, width and height in dialog units, in the same order as a ControlTemplate's.
struct BoxPlace {
  int x, y, cx, cy;
};

// The boxes stand in pairs of related presets, the pairs a little apart.
constexpr std::array<BoxPlace, kPresetCount> kVisualStudioPlaces = {{
    {15, 13, 53, 10},
    {15, 25, 108, 10},
    {15, 43, 103, 10},
    {15, 55, 107, 10},
    {15, 74, 89, 10},
    {15, 86, 122, 10},
}};
// PageControls needs the places and the presets' table to share one N, so the two counts must
// agree.
constexpr std::array<BoxPlace, kLinuxPresetCount> kLinuxPlaces = {{
    {15, 13, 112, 10},
    {15, 25, 120, 10},
    {15, 43, 76, 10},
    {15, 55, 128, 10},
    {15, 74, 140, 10},
    {15, 86, 96, 10},
}};

// The group box at 8, 3 sized 176 x 118 ends at 184 x 121, inside these bounds.
constexpr int kPageWidth = 193;
constexpr int kPageHeight = 127;

// A page's rows: its boxes in preset order, then the hidden group box.
template <std::size_t N>
std::array<ControlTemplate, N + 1> PageControls(
    const std::array<ExclusionPreset, N>& presets,
    const std::array<BoxPlace, N>& places, int groupId) {
  std::array<ControlTemplate, N + 1> rows{};
  for (std::size_t i = 0; i < N; ++i) {
    // Row i takes preset i's id and label with place i. With N = 6, rows 0 to 5 are the boxes and
    // row 6 is the group box.
    rows[i] = {presets[i].controlId, K::CheckBox, presets[i].label,
               places[i].x,          places[i].y, places[i].cx,
               places[i].cy};
  }
  // Spans x 8 to 184 and y 3 to 121, around the boxes, which run from x 15 to at most 155 and from
  // y 13 to 106.
  rows[N] = {groupId, K::GroupBox, "", 8, 3, 176, 118, ctl::Hidden};
  return rows;
}

// The page keeps a span of `controls`, so the rows must outlive the template.
DialogTemplate PageTemplate(std::span<const ControlTemplate> controls) {
  return {.cx = kPageWidth,
          .cy = kPageHeight,
          .hasCaption = false,
          .hasSysMenu = false,
          .controls = controls};
}

}  // namespace

// Made on the first call; every later call returns the same object.
const DialogTemplate& ExclusionDialogTemplate() {
  static const DialogTemplate dialog{
      .caption = "Backup Exclusion",
      .cx = 206,
      .cy = 251,
      .controls = kDialogControls,
  };
  return dialog;
}

const DialogTemplate& VisualStudioPageTemplate() {
  // Static so the span held by `page` stays valid for the program's life.
  static const auto controls = PageControls(
      ExclusionPresets(), kVisualStudioPlaces, id::kVisualStudioGroup);
  static const DialogTemplate page = PageTemplate(controls);
  return page;
}

const DialogTemplate& LinuxPageTemplate() {
  static const auto controls =
      PageControls(LinuxExclusionPresets(), kLinuxPlaces, id::kLinuxGroup);
  static const DialogTemplate page = PageTemplate(controls);
  return page;
}

}  // namespace ostrel
