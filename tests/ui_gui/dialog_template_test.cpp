/*
 * Checks that BuildDialogControls turns a table of ControlTemplate rows into wx controls under a
 * dialog or panel: one child per row in row order, of the class its kind maps to, with the row's
 * id, text and flags, at the row's dialog units converted to pixels. Expected pixels come from
 * ReferenceUnits, a separate dialog given the desktop's default GUI font, so the check does not
 * reuse the built dialog's own conversion. ExpectedRect departs from the converted place only
 * where the toolkit's best size must win. Further tests cover font scaling, label widening,
 * TakeControlPlace and TemplateDialogStyle.
 */
#include "ui/dialog_template.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "tests/ui_gui/gui_test_support.h"

namespace ostrel {
namespace {

using testing::DialogPtr;
using testing::Utf8;

// Builds into a fresh top-level dialog with an empty title, held by the returned DialogPtr so each
// test's dialog lives only as long as its scope.
DialogPtr BuildDialog(const DialogTemplate& dialogTemplate) {
  DialogPtr dialog(new wxDialog(nullptr, wxID_ANY, ""));
  BuildDialogControls(dialog.get(), dialogTemplate);
  return dialog;
}

// A window with the font the shell face must become (the desktop's own, at
// its size), converted on its own: what the template's dialog units are in
// pixels.
class ReferenceUnits {
 public:
  // ConvertDialogToPixels measures dialog units in the window's font, so the desktop's font must
  // be set before Position or Size is asked.
  ReferenceUnits() : m_window(nullptr, wxID_ANY, "") {
    m_window.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  }
  wxPoint Position(int x, int y) {
    return m_window.ConvertDialogToPixels(wxPoint(x, y));
  }
  wxSize Size(int cx, int cy) {
    return m_window.ConvertDialogToPixels(wxSize(cx, cy));
  }

 private:
  wxDialog m_window;
};

// Each call makes and drops its own reference window, so expectations never depend on the dialog
// under test.
wxPoint ExpectedPosition(int x, int y) {
  return ReferenceUnits().Position(x, y);
}
wxSize ExpectedSize(int cx, int cy) { return ReferenceUnits().Size(cx, cy); }

constexpr ControlTemplate kRows[] = {
    {1, ControlKind::DefPushButton, "OK", 150, 100, 50, 14},
    {2, ControlKind::PushButton, "Cancel", 204, 100, 50, 14},
    {1001, ControlKind::CheckBox, "Check", 7, 7, 80, 10},
    {1002, ControlKind::Radio, "First", 7, 20, 60, 10, ctl::GroupStart},
    {1003, ControlKind::Radio, "Second", 70, 20, 60, 10},
    {1004, ControlKind::Edit, "typed", 7, 35, 100, 12, ctl::Border},
    {1005, ControlKind::TextLeft, "Left", 7, 50, 40, 8},
    {1006, ControlKind::TextCentre, "Centre", 50, 50, 40, 8},
    {1007, ControlKind::TextRight, "Right", 93, 50, 40, 8},
    {1008, ControlKind::GroupBox, "Group", 140, 5, 110, 60},
    {-1, ControlKind::BlackFrame, "", 0, 0, 260, 120},
    {1009, ControlKind::EtchedLine, "", 7, 62, 120, 1},
    {1010, ControlKind::ListView, "", 7, 66, 120, 30},
    {1011, ControlKind::ProgressBar, "", 140, 70, 110, 10},
    {1012, ControlKind::DropDownList, "", 140, 84, 60, 50},
    {1013, ControlKind::CheckButton, "Toggle", 7, 100, 40, 14},
    {1014, ControlKind::RadioButton, "Press", 50, 100, 40, 14},
    {1015, ControlKind::IconButton, "?", 93, 100, 11, 14},
    {1016, ControlKind::TabControl, "", 140, 5, 110, 60},
    {1017, ControlKind::DropDownCombo, "", 140, 100, 60, 30},
};

// The wx class each kind must become.
const std::type_info& ExpectedClass(ControlKind kind) {
  // Kinds that share a wx class share a case; a kind outside the switch falls to typeid(void),
  // whose name matches no control, so its row fails the class check.
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::IconButton:
      return typeid(wxButton);
    case ControlKind::CheckBox:
      return typeid(wxCheckBox);
    case ControlKind::CheckButton:
    case ControlKind::RadioButton:
      return typeid(wxToggleButton);
    case ControlKind::Radio:
      return typeid(wxRadioButton);
    case ControlKind::Edit:
      return typeid(wxTextCtrl);
    case ControlKind::TextLeft:
    case ControlKind::TextCentre:
    case ControlKind::TextRight:
      return typeid(wxStaticText);
    case ControlKind::GroupBox:
    case ControlKind::BlackFrame:
      return typeid(wxStaticBox);
    case ControlKind::EtchedLine:
      return typeid(wxStaticLine);
    case ControlKind::ListView:
      return typeid(wxListCtrl);
    case ControlKind::ProgressBar:
      return typeid(wxGauge);
    case ControlKind::DropDownList:
      return typeid(wxChoice);
    case ControlKind::DropDownCombo:
      return typeid(wxComboBox);
    case ControlKind::UpDown:
      return typeid(wxSpinButton);
    case ControlKind::TabControl:
      return typeid(wxNotebook);
  }
  return typeid(void);
}

// The template's place, except where the toolkit needs more: a drop-down's
// template height is its open list's, so closed it is as tall as the
// toolkit draws it; a check box or radio grows about its middle to the
// height of its indicator and to the right to the width of its label.
wxRect ExpectedRect(const ControlTemplate& row, wxWindow* control) {
  wxRect place(ExpectedPosition(row.x, row.y), ExpectedSize(row.cx, row.cy));
  const wxSize best = control->GetBestSize();
  switch (row.kind) {
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo:
      // Only the height is replaced here; position and width stay the template's.
      place.height = best.y;
      break;
    // Example: a check box whose row converts to a 16-pixel-high rect while its best height is 20
    // moves up by (20 - 16) / 2 = 2 and becomes 20 high, keeping its middle; its width becomes the
    // larger of the row's and the best width.
    case ControlKind::CheckBox:
    case ControlKind::Radio:
      if (best.y > place.height) {
        place.y -= (best.y - place.height) / 2;
        place.height = best.y;
      }
      place.width = std::max(place.width, best.x);
      break;
    default:
      break;
  }
  return place;
}

TEST(DialogTemplate, EveryRowBecomesItsControlAtTheConvertedPlace) {
  DialogPtr dialog = BuildDialog(
      {"Sample", "MS Shell Dlg", 8, 260, 120, true, true, false, kRows});
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Sample");
  // One font for the text and the layout: the desktop's, at its size.
  EXPECT_EQ(dialog->GetFont().GetFractionalPointSize(),
            wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)
                .GetFractionalPointSize());
  // The tab order is the template order, so the children come in it too.
  const wxWindowList& children = dialog->GetChildren();
  // Exactly one child per row: any extra window would break the index pairing below.
  ASSERT_EQ(children.size(), std::size(kRows));
  size_t index = 0;
  for (const ControlTemplate& row : kRows) {
    SCOPED_TRACE(row.text);
    wxWindow* control = children[index++];
    // The frame row has id -1, so the toolkit picks its id and there is nothing to compare.
    if (row.id != -1) {
      EXPECT_EQ(control->GetId(), row.id);
    }
    // The dynamic type's name is compared, so even a subclass of the expected class fails.
    EXPECT_EQ(std::string(typeid(*control).name()),
              ExpectedClass(row.kind).name());
    auto* edit = dynamic_cast<wxTextCtrl*>(control);
    // An edit's row text is its initial value; every other control shows it as its label.
    EXPECT_EQ(Utf8(edit ? edit->GetValue() : control->GetLabel()), row.text);
    EXPECT_EQ(control->GetRect(), ExpectedRect(row, control))
        << "template place kept";
  }
}

TEST(DialogTemplate, PlacesGrowWithTheTemplateFont) {
  const ControlTemplate row[] = {
      {1001, ControlKind::PushButton, "B", 40, 40, 20, 10}};
  DialogPtr small =
      BuildDialog({"", "MS Shell Dlg", 8, 100, 100, true, true, false, row});
  DialogPtr large =
      BuildDialog({"", "MS Shell Dlg", 16, 100, 100, true, true, false, row});
  // Only the font size differs, 8 against 16, so the same dialog-unit place must land farther
  // right and down and the dialog must grow.
  const wxPoint smallAt = small->FindWindow(1001)->GetPosition();
  const wxPoint largeAt = large->FindWindow(1001)->GetPosition();
  EXPECT_GT(largeAt.x, smallAt.x);
  EXPECT_GT(largeAt.y, smallAt.y);
  EXPECT_GT(large->GetClientSize().x, small->GetClientSize().x);
}

// Dialog units are measured in the top-level window's font: a template
// built in a panel of a frame is laid out in the font its text is drawn in,
// not in a larger default of the frame's.
TEST(DialogTemplate, APanelsTemplateIsLaidOutInItsTextsFont) {
  const ControlTemplate row[] = {
      {1001, ControlKind::PushButton, "B", 40, 40, 20, 10}};
  auto* frame = new wxFrame(nullptr, wxID_ANY, "");
  auto* panel = new wxPanel(frame);
  BuildDialogControls(
      panel, {"", "MS Shell Dlg", 12, 100, 100, true, true, false, row});
  wxWindow* button = panel->FindWindow(1001);
  // The button's font is compared with the frame's, not with the template's 12 points.
  EXPECT_EQ(button->GetFont().GetFractionalPointSize(),
            frame->GetFont().GetFractionalPointSize());
  // A separate dialog with the button's own font gives the pixels its position must match.
  wxDialog reference(nullptr, wxID_ANY, "");
  reference.SetFont(button->GetFont());
  EXPECT_EQ(button->GetPosition(),
            reference.ConvertDialogToPixels(wxPoint(40, 40)));
  // The frame is outside any DialogPtr, so it is destroyed by hand, taking the panel and button
  // with it.
  frame->Destroy();
}

// A label whose text the desktop's font makes wider than its box takes the
// room to its right, but never that of the next control on its row.
TEST(DialogTemplate, ALabelTooNarrowForItsTextTakesTheRoomBesideIt) {
  // Row 1101's edit starts at 150 units, leaving room for the whole text; row 1103's edit starts
  // at 40, so its label may widen only up to that; row 1105 already fits its 60 units.
  const ControlTemplate rows[] = {
      {1101, ControlKind::TextLeft, "A label much longer than its box", 5, 5,
       20, 8},
      {1102, ControlKind::Edit, "", 150, 4, 40, 12},
      {1103, ControlKind::TextLeft, "Another long label beside an edit", 5, 25,
       20, 8},
      {1104, ControlKind::Edit, "", 40, 24, 40, 12},
      {1105, ControlKind::TextLeft, "Fits", 5, 45, 60, 8},
  };
  DialogPtr dialog =
      BuildDialog({"", "MS Shell Dlg", 8, 200, 60, true, true, false, rows});
  auto width = [&](int id) { return dialog->FindWindow(id)->GetSize().x; };
  auto text = [&](int id) {
    wxWindow* label = dialog->FindWindow(id);
    return label->GetTextExtent(label->GetLabel()).x;
  };
  EXPECT_GE(width(1101), text(1101)) << "room enough: the whole text shows";
  EXPECT_LT(dialog->FindWindow(1103)->GetRect().GetRight(),
            dialog->FindWindow(1104)->GetPosition().x)
      << "the edit beside it keeps its place";
  EXPECT_GT(width(1103), ExpectedSize(20, 8).x);
  EXPECT_EQ(width(1105), ExpectedSize(60, 8).x) << "a label that fits stays";
}

TEST(DialogTemplate, ClientAreaHasTheTemplateSize) {
  DialogPtr dialog =
      BuildDialog({"", "MS Shell Dlg", 8, 260, 120, true, true, false, {}});
  // Even with no rows the client area, caption and border excluded, is the template's 260 by 120
  // units in pixels.
  EXPECT_EQ(dialog->GetClientSize(), ExpectedSize(260, 120));
}

TEST(DialogTemplate, FlagsShapeTheControls) {
  constexpr ControlTemplate rows[] = {
      {1, ControlKind::DefPushButton, "OK", 5, 5, 40, 14},
      {1101, ControlKind::PushButton, "Hidden", 5, 20, 40, 14, ctl::Hidden},
      {1102, ControlKind::PushButton, "Off", 5, 35, 40, 14, ctl::Disabled},
      {1103, ControlKind::Edit, "", 5, 50, 80, 12, ctl::ReadOnly},
      {1104, ControlKind::Edit, "", 5, 65, 80, 30, ctl::MultiLine},
      {1105, ControlKind::Edit, "", 5, 100, 80, 12},
      {1106, ControlKind::DropDownList, "", 90, 5, 60, 40, ctl::Sorted},
      {1107, ControlKind::DropDownList, "", 90, 20, 60, 40},
      {1108, ControlKind::ListView, "", 90, 35, 60, 40, ctl::MultiSelect},
      {1109, ControlKind::ListView, "", 90, 80, 60, 40},
      {1110, ControlKind::Radio, "A", 160, 5, 30, 10, ctl::GroupStart},
      {1111, ControlKind::Radio, "B", 160, 20, 30, 10},
  };
  DialogPtr dialog =
      BuildDialog({"", "MS Shell Dlg", 8, 200, 130, true, true, false, rows});
  auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(1));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(dialog->GetDefaultItem(), ok);
  // Hidden and Disabled are independent: each flag changes only its own state.
  EXPECT_FALSE(dialog->FindWindow(1101)->IsShown());
  EXPECT_TRUE(dialog->FindWindow(1101)->IsEnabled());
  EXPECT_FALSE(dialog->FindWindow(1102)->IsEnabled());
  EXPECT_TRUE(dialog->FindWindow(1102)->IsShown());

  auto edit = [&](int id) {
    return wxStaticCast(dialog->FindWindow(id), wxTextCtrl);
  };
  EXPECT_FALSE(edit(1103)->IsEditable());
  EXPECT_TRUE(edit(1105)->IsEditable());
  EXPECT_TRUE(edit(1104)->IsMultiLine());
  EXPECT_FALSE(edit(1105)->IsMultiLine());

  EXPECT_TRUE(dialog->FindWindow(1106)->HasFlag(wxCB_SORT));
  EXPECT_FALSE(dialog->FindWindow(1107)->HasFlag(wxCB_SORT));
  // MultiSelect shows as the absence of wxLC_SINGLE_SEL; a list view without it is
  // single-selection and in report mode.
  EXPECT_FALSE(dialog->FindWindow(1108)->HasFlag(wxLC_SINGLE_SEL));
  EXPECT_TRUE(dialog->FindWindow(1109)->HasFlag(wxLC_SINGLE_SEL));
  EXPECT_TRUE(dialog->FindWindow(1109)->HasFlag(wxLC_REPORT));

  // The second radio belongs to the first one's group.
  auto radio = [&](int id) {
    return wxStaticCast(dialog->FindWindow(id), wxRadioButton);
  };
  // Setting one radio clears the other only when both share the group the GroupStart row opens.
  radio(1111)->SetValue(true);
  EXPECT_FALSE(radio(1110)->GetValue());
  radio(1110)->SetValue(true);
  EXPECT_FALSE(radio(1111)->GetValue());
}

TEST(DialogTemplate, UpDownGetsItsBestSizeNotTheTemplates) {
  constexpr ControlTemplate rows[] = {
      {1201, ControlKind::UpDown, "", 50, 10, 10, 12},
  };
  DialogPtr dialog =
      BuildDialog({"", "MS Shell Dlg", 8, 100, 40, true, true, false, rows});
  wxWindow* spin = dialog->FindWindow(1201);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetPosition(), ExpectedPosition(50, 10));
  EXPECT_EQ(spin->GetSize(), spin->GetBestSize());
  EXPECT_GT(spin->GetSize().x, ExpectedSize(10, 12).x)
      << "GTK's side-by-side buttons need more than the template's width";
}

TEST(DialogTemplate, ReplacementTakesTheOriginalsTabPlaceAndState) {
  constexpr ControlTemplate rows[] = {
      {1301, ControlKind::PushButton, "A", 5, 5, 40, 14},
      {1302, ControlKind::TextLeft, "B", 5, 20, 40, 8,
       ctl::Hidden | ctl::Disabled},
      {1303, ControlKind::PushButton, "C", 5, 35, 40, 14},
  };
  DialogPtr dialog =
      BuildDialog({"", "MS Shell Dlg", 8, 60, 60, true, true, false, rows});
  wxWindow* original = dialog->FindWindow(1302);
  auto* replacement = new wxButton(
      dialog.get(), 1302, "B", original->GetPosition(), original->GetSize());
  // The replacement was created last, so it starts at the end of the children; TakeControlPlace
  // must move it to the original's tab position and copy its hidden and disabled state.
  TakeControlPlace(replacement, original);
  // One pump lets pending work run before counting; three children afterwards means the original
  // no longer counts among them.
  testing::PumpOnce();
  const wxWindowList& children = dialog->GetChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1], replacement);
  EXPECT_EQ(dialog->FindWindow(1302), replacement);
  EXPECT_FALSE(replacement->IsShown());
  EXPECT_FALSE(replacement->IsEnabled());
}

TEST(DialogTemplate, WindowStyleFollowsTheTemplateFlags) {
  struct Case {
    bool caption, sysMenu, tool;
    long present, absent;
  };
  const Case cases[] = {
      {true, true, false, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
       wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxFRAME_TOOL_WINDOW},
      {true, false, true, wxCAPTION | wxFRAME_TOOL_WINDOW,
       wxCLOSE_BOX | wxSYSTEM_MENU},
      {false, true, false, 0, wxCAPTION | wxCLOSE_BOX},
  };
  for (const Case& c : cases) {
    DialogTemplate t;
    t.hasCaption = c.caption;
    t.hasSysMenu = c.sysMenu;
    t.toolWindow = c.tool;
    // Only the three flags are set on a default-constructed template, so the style depends on them
    // alone.
    const long style = TemplateDialogStyle(t);
    // Every present bit must be set and every absent bit clear; without a caption neither caption
    // nor close box appears, even with the system menu flag.
    EXPECT_EQ(style & c.present, c.present) << c.caption << c.sysMenu << c.tool;
    EXPECT_EQ(style & c.absent, 0) << c.caption << c.sysMenu << c.tool;
  }
}

}  // namespace
}  // namespace ostrel
