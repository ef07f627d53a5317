/*
 * Tests three controls, CStaticLink, CGroupControl and CBalloon, each over a wxDialog that
 * BuildDialog makes from a table of ControlTemplate rows. A link is attached over a static text,
 * and its opener and beep are swapped for recorders. That lets the tests follow the order of tries
 * when opening: the target, then the text, then a lookup. A failure ends in one beep and a success
 * in the visited colour. A group is attached over a group box, and its Enable, Show and Move must
 * reach only the controls lying wholly inside it. The balloon tests check tooltip text,
 * replacement and wrapping at kMaxTipWidth.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui_gui/gui_test_support.h"
#include "ui/balloon.h"
#include "ui/dialog_template.h"
#include "ui/group_control.h"
#include "ui/static_link.h"

namespace ostrel {
namespace {

using testing::DialogPtr;
using testing::Utf8;

// Every test builds its dialog from the same template header, so only the rows differ between
// tests.
DialogPtr BuildDialog(std::span<const ControlTemplate> rows) {
  DialogPtr dialog(new wxDialog(nullptr, wxID_ANY, ""));
  BuildDialogControls(
      dialog.get(), {"", "MS Shell Dlg", 8, 260, 140, true, true, false, rows});
  return dialog;
}

// ---- CStaticLink ----------------------------------------------------------

constexpr ControlTemplate kLinkRows[] = {
    {1001, ControlKind::PushButton, "Before", 5, 5, 40, 14},
    {1002, ControlKind::TextLeft, "https://example.org/home", 5, 25, 120, 8},
    {1003, ControlKind::PushButton, "After", 5, 40, 40, 14},
    {1004, ControlKind::TextCentre, "hidden", 5, 55, 120, 8, ctl::Hidden},
};

// A link whose opener and beep only record.
struct LinkFixture {
  // Members are set up in the order they are declared, so the dialog exists before the constructor
  // attaches the link to it; once attached the link is one of the dialog's children, so it is
  // destroyed with the dialog and never deleted here.
  DialogPtr dialog = BuildDialog(kLinkRows);
  CStaticLink* link = new CStaticLink;
  std::vector<std::string> tried;
  // The opener accepts only targets listed here, so leaving this empty makes every attempt to open
  // fail.
  std::vector<std::string> accepted;
  int beeps = 0;

  LinkFixture() {
    EXPECT_TRUE(link->Attach(1002, dialog.get()));
    // Each attempt is recorded in order, so a test can see the whole chain of fallbacks and not
    // just the outcome.
    link->SetOpener([this](const std::string& target) {
      tried.push_back(target);
      return std::find(accepted.begin(), accepted.end(), target) !=
             accepted.end();
    });
    link->SetBeep([this] { ++beeps; });
  }
};

TEST(StaticLink, TakesOverTheTextInItsPlace) {
  DialogPtr dialog = BuildDialog(kLinkRows);
  wxWindow* text = dialog->FindWindow(1002);
  const wxRect place = text->GetRect();
  auto* link = new CStaticLink;
  ASSERT_TRUE(link->Attach(1002, dialog.get()));
  testing::PumpOnce();
  EXPECT_EQ(dialog->FindWindow(1002), link);
  EXPECT_EQ(link->GetRect(), place);
  EXPECT_EQ(Utf8(link->GetLabel()), "https://example.org/home");
  // The count equals the number of rows only if the link replaced the text rather than being added
  // beside it.
  EXPECT_EQ(dialog->GetChildren().size(), std::size(kLinkRows));
  EXPECT_EQ(dialog->GetChildren()[1], link) << "keeps the text's tab place";
  EXPECT_TRUE(link->GetFont().GetUnderlined());
  EXPECT_EQ(link->m_crText, wxColour(0, 0, 255));
  EXPECT_EQ(CStaticLink::s_crVisited, wxColour(0x80, 0, 0x80));
  EXPECT_TRUE(link->AcceptsFocusFromKeyboard());

  // Row 1004 is hidden and centred, and the link must keep both.
  auto* hidden = new CStaticLink;
  ASSERT_TRUE(hidden->Attach(1004, dialog.get()));
  EXPECT_FALSE(hidden->IsShown());
  EXPECT_TRUE(hidden->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
}

TEST(StaticLink, RefusesWhatIsNotAStaticText) {
  DialogPtr dialog = BuildDialog(kLinkRows);
  // A stack object does no harm here because a failed Attach never gives it a parent that would
  // destroy it too.
  CStaticLink button;  // never attached, so never a window of the dialog
  EXPECT_FALSE(button.Attach(1001, dialog.get()));
  // 4242 names no control in the rows, so Attach has nothing to take over.
  EXPECT_FALSE(button.Attach(4242, dialog.get()));
  EXPECT_EQ(Utf8(dialog->FindWindow(1001)->GetLabel()), "Before");
}

// For example, in "both fail", "x" is refused and then the text is refused, but "looked-up 1002"
// is accepted: three tries, opened, no beep, visited colour.
TEST(StaticLink, OpeningTriesTargetThenTextThenLookup) {
  struct Case {
    const char* name;
    std::string target;
    std::vector<std::string> accepted;
    bool lookup;
    std::vector<std::string> tried;
    bool opened;
  };
  const std::string text = "https://example.org/home";
  const Case cases[] = {
      {"target opens",
       "mailto:a@b.c",
       {"mailto:a@b.c"},
       true,
       {"mailto:a@b.c"},
       true},
      {"no target: the text", "", {text}, true, {text}, true},
      {"target fails: the text",
       "file:///nope",
       {text},
       true,
       {"file:///nope", text},
       true},
      {"both fail: the lookup",
       "x",
       {"looked-up 1002"},
       true,
       {"x", text, "looked-up 1002"},
       true},
      {"all fail", "x", {}, true, {"x", text, "looked-up 1002"}, false},
      {"no lookup", "x", {}, false, {"x", text}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.accepted = c.accepted;
    f.link->m_strTarget = c.target;
    // Without a lookup the chain stops after the text, as the "no lookup" case's two tries show.
    if (c.lookup) {
      f.link->SetTextLookup(
          [](int id) { return "looked-up " + std::to_string(id); });
    }
    EXPECT_EQ(f.link->Open(), c.opened);
    EXPECT_EQ(f.tried, c.tried);
    EXPECT_EQ(f.beeps, c.opened ? 0 : 1);
    // The colour changes only on success, so each failing case must still show the unvisited blue.
    EXPECT_EQ(f.link->m_crText,
              c.opened ? CStaticLink::s_crVisited : wxColour(0, 0, 255));
  }
}

TEST(StaticLink, ClickAndSpaceOpenOtherKeysDoNot) {
  LinkFixture f;
  f.link->m_strTarget = "https://example.org/";
  f.accepted = {"https://example.org/"};

  // A character other than space must be ignored; tried stays empty.
  wxKeyEvent other(wxEVT_CHAR);
  other.m_keyCode = 'a';
  other.SetEventObject(f.link);
  f.link->ProcessWindowEvent(other);
  EXPECT_TRUE(f.tried.empty());

  wxKeyEvent space(wxEVT_CHAR);
  space.m_keyCode = WXK_SPACE;
  space.SetEventObject(f.link);
  f.link->ProcessWindowEvent(space);
  EXPECT_EQ(f.tried.size(), 1u);

  // The target is accepted, so after space and release each open once, tried holds two entries and
  // the colour is the visited one.
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(f.link);
  f.link->ProcessWindowEvent(up);
  EXPECT_EQ(f.tried.size(), 2u);
  EXPECT_EQ(f.link->m_crText, CStaticLink::s_crVisited);
}

TEST(StaticLink, PaintsWithAndWithoutFocus) {
  LinkFixture f;
  f.dialog->Show();
  // The pumping lets paint run with focus on the link and then away from it; the checks only
  // confirm that focus changes open nothing and do not beep.
  testing::PumpFor(std::chrono::milliseconds(150));
  f.link->SetFocus();
  f.link->Update();
  testing::PumpFor(std::chrono::milliseconds(50));
  f.dialog->FindWindow(1003)->SetFocus();
  f.link->Update();
  testing::PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(f.beeps, 0);  // focus alone opens nothing
  EXPECT_TRUE(f.tried.empty());
}

// ---- CGroupControl --------------------------------------------------------

constexpr ControlTemplate kGroupRows[] = {
    {1101, ControlKind::GroupBox, "Group", 10, 10, 100, 60},
    {1102, ControlKind::PushButton, "Inside", 20, 20, 40, 14},
    {1103, ControlKind::CheckBox, "Also", 20, 40, 40, 10},
    {1104, ControlKind::PushButton, "Edge", 90, 20, 40,
     14},  // crosses right edge
    {1105, ControlKind::PushButton, "Outside", 150, 20, 40, 14},
    {1106, ControlKind::GroupBox, "Hidden group", 10, 80, 100, 50, ctl::Hidden},
    {1107, ControlKind::PushButton, "In hidden", 20, 95, 40, 14},
};

struct GroupFixture {
  DialogPtr dialog = BuildDialog(kGroupRows);
  CGroupControl* group = new CGroupControl;

  GroupFixture() {
    EXPECT_TRUE(group->Attach(1101, dialog.get()));
    testing::PumpOnce();
  }
  wxWindow* Item(int id) const { return dialog->FindWindow(id); }
};

// In dialog units the group spans x 10 to 110 and y 10 to 70. 1102 and 1103 fit inside. 1104
// starts at 90 and is 40 wide, so it ends at 130 and is left out. 1105 starts at 150 and is left
// out too.
TEST(GroupControl, MembersAreTheControlsWhollyInside) {
  GroupFixture f;
  EXPECT_EQ(f.Item(1101), f.group);
  EXPECT_EQ(Utf8(f.group->GetLabel()), "Group");
  const std::vector<wxWindow*> expected = {f.Item(1102), f.Item(1103)};
  EXPECT_EQ(f.group->Members(), expected);
}

TEST(GroupControl, EnablingCarriesTheMembersOnly) {
  GroupFixture f;
  f.group->Disable();
  EXPECT_FALSE(f.group->IsEnabled());
  EXPECT_FALSE(f.Item(1102)->IsEnabled());
  EXPECT_FALSE(f.Item(1103)->IsEnabled());
  EXPECT_TRUE(f.Item(1104)->IsEnabled()) << "only overlaps the edge";
  EXPECT_TRUE(f.Item(1105)->IsEnabled());

  f.group->Enable();
  EXPECT_TRUE(f.Item(1102)->IsEnabled());
  EXPECT_TRUE(f.Item(1103)->IsEnabled());

  // Re-enabling an enabled group still brings a lone disabled member back.
  f.Item(1102)->Disable();
  f.group->Enable();
  EXPECT_TRUE(f.Item(1102)->IsEnabled());
}

TEST(GroupControl, ShowingCarriesTheMembersOnly) {
  GroupFixture f;
  f.group->Hide();
  EXPECT_FALSE(f.Item(1102)->IsShown());
  EXPECT_FALSE(f.Item(1103)->IsShown());
  EXPECT_TRUE(f.Item(1104)->IsShown());
  f.group->Show();
  EXPECT_TRUE(f.Item(1102)->IsShown());
  EXPECT_TRUE(f.Item(1103)->IsShown());
}

TEST(GroupControl, MovingCarriesTheMembersByTheSameOffset) {
  GroupFixture f;
  const wxPoint inside = f.Item(1102)->GetPosition();
  const wxPoint also = f.Item(1103)->GetPosition();
  const wxPoint edge = f.Item(1104)->GetPosition();
  // The members move by (7, 11), while 1104 is not a member and keeps its place.
  f.group->Move(f.group->GetPosition() + wxPoint(7, 11));
  EXPECT_EQ(f.Item(1102)->GetPosition(), inside + wxPoint(7, 11));
  EXPECT_EQ(f.Item(1103)->GetPosition(), also + wxPoint(7, 11));
  EXPECT_EQ(f.Item(1104)->GetPosition(), edge);
  // A resize in place is no move.
  f.group->SetSize(f.group->GetSize() + wxSize(20, 0));
  EXPECT_EQ(f.Item(1102)->GetPosition(), inside + wxPoint(7, 11));
}

// Row 1107, at (20, 95) and 40 by 14, lies inside the hidden group's span of 80 to 130 in y, so it
// is a member. The group's hidden start does not hide it, yet Disable still reaches it.
TEST(GroupControl, AHiddenTemplateGroupStaysHiddenWithoutHidingItsMembers) {
  GroupFixture f;
  auto* hidden = new CGroupControl;
  ASSERT_TRUE(hidden->Attach(1106, f.dialog.get()));
  EXPECT_FALSE(hidden->IsShown());
  EXPECT_TRUE(f.Item(1107)->IsShown());
  hidden->Disable();  // a hidden group still enables and disables
  EXPECT_FALSE(f.Item(1107)->IsEnabled());
}

TEST(GroupControl, RefusesWhatIsNotAGroupBox) {
  DialogPtr dialog = BuildDialog(kGroupRows);
  CGroupControl group;
  // Row 1102 is a push button, so the group refuses it just as it refuses the missing 4242.
  EXPECT_FALSE(group.Attach(1102, dialog.get()));
  EXPECT_FALSE(group.Attach(4242, dialog.get()));
}

// ---- CBalloon -------------------------------------------------------------

TEST(Balloon, EachControlShowsItsOwnTip) {
  constexpr ControlTemplate rows[] = {
      {1201, ControlKind::PushButton, "One", 5, 5, 40, 14},
      {1202, ControlKind::Edit, "", 5, 25, 80, 12},
  };
  DialogPtr dialog = BuildDialog(rows);
  CBalloon balloon;
  EXPECT_TRUE(balloon.AddTool(dialog->FindWindow(1201), "Saves & closes"));
  EXPECT_TRUE(balloon.AddTool(dialog->FindWindow(1202), "Type a name"));
  EXPECT_EQ(Utf8(dialog->FindWindow(1201)->GetToolTipText()), "Saves & closes");
  EXPECT_EQ(Utf8(dialog->FindWindow(1202)->GetToolTipText()), "Type a name");
  // A second AddTool on the same control replaces its tip rather than adding another.
  EXPECT_TRUE(balloon.AddTool(dialog->FindWindow(1201), "Replaced"));
  EXPECT_EQ(Utf8(dialog->FindWindow(1201)->GetToolTipText()), "Replaced");
  // A null window and an empty tip are both refused.
  EXPECT_FALSE(balloon.AddTool(nullptr, "none"));
  EXPECT_FALSE(balloon.AddTool(dialog->FindWindow(1202), ""));
}

TEST(Balloon, LongTipsBreakAtBlanksWithinTheMaximumWidth) {
  constexpr ControlTemplate rows[] = {
      {1301, ControlKind::PushButton, "One", 5, 5, 40, 14},
  };
  DialogPtr dialog = BuildDialog(rows);
  wxWindow* control = dialog->FindWindow(1301);
  wxString text;
  // Forty words, word0 to word39, joined by single blanks with the trailing blank trimmed, are
  // long enough to need several lines.
  for (int i = 0; i < 40; ++i) text += wxString::Format("word%d ", i);
  text.Trim();
  CBalloon balloon;
  ASSERT_TRUE(balloon.AddTool(control, text));
  const wxString shown = control->GetToolTipText();
  // Passing '\0' as the escape character splits at every newline, with no escaping.
  const wxArrayString lines = wxSplit(shown, '\n', '\0');
  EXPECT_GT(lines.size(), 1u);
  for (const wxString& line : lines) {
    EXPECT_LE(control->GetTextExtent(line).x, CBalloon::kMaxTipWidth)
        << Utf8(line);
  }
  // Turning every break back into a blank must give the input exactly, which holds only if breaks
  // replace single blanks and no word is cut.
  wxString joined = shown;
  joined.Replace("\n", " ");
  EXPECT_EQ(Utf8(joined), Utf8(text)) << "no word lost";
  // A tip that already fits comes back unchanged.
  EXPECT_EQ(Utf8(CBalloon::WrapTip(control, "short tip")), "short tip");
}

}  // namespace
}  // namespace ostrel
