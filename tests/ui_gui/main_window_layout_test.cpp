// The main window's size and layout as the desktop gives them: every control
// inside the window and the window on the screen at any font, the list and
// the paths taking the room of a larger window, and the window's place, size
// and columns kept for the next start beside the project list.
//
// The CTest entries that run this suite at a large font say so in
// OSTREL_TEST_LARGE_FONT, and the suite then checks the font really is
// large, so a setting that stopped working cannot pass unseen.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/ui_gui/main_window_fixture.h"
#include "ui/empty_list_hint.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::MainWindowTest;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Utf8;

bool LargeFontExpected() {
  const char* large = std::getenv("OSTREL_TEST_LARGE_FONT");
  return large != nullptr && *large != '\0';
}

wxRect WorkArea(wxWindow* window) {
  const int display = wxDisplay::GetFromWindow(window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
      .GetClientArea();
}

std::string Describe(const wxRect& rect) {
  return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
         std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

class MainWindowLayoutTest : public MainWindowTest {
 protected:
  // Three projects, the first active, so every field has text.
  void OpenWithProjects() {
    WriteRegistry(3);
    for (int i = 1; i <= 3; ++i) MakeGoodProject(i);
    Open();
    Activate(0);
  }

  // Asks for a new frame size and waits until the window manager has
  // given it (no less than the window's least size) and the layout has
  // followed.
  void ResizeTo(wxSize size) {
    m_window->SetSize(size);
    wxSize given = size;
    given.IncTo(m_window->GetMinSize());
    PumpUntil([&] { return m_window->GetSize() == given; }, 5s);
    PumpFor(100ms);
  }

  wxRect Rect(int id) const { return Control(id)->GetRect(); }

  // Every shown control lies wholly in the window's client area, and its
  // text is not cut: a button's or label's text fits its width, a list
  // header fits its column.
  void ExpectEverythingInside() {
    const wxRect client(wxPoint(0, 0), m_window->Panel()->GetClientSize());
    for (wxWindow* control : m_window->Panel()->GetChildren()) {
      if (!control->IsShown() || control->IsTopLevel()) continue;
      const wxString label = control->GetLabel();
      SCOPED_TRACE(Utf8(label) + " #" + std::to_string(control->GetId()));
      EXPECT_TRUE(client.Contains(control->GetRect()))
          << "control outside the window";
      const bool textControl = dynamic_cast<wxButton*>(control) != nullptr ||
                               dynamic_cast<wxStaticText*>(control) != nullptr;
      if (textControl && !label.empty()) {
        EXPECT_LE(control->GetTextExtent(label).x, control->GetSize().x)
            << "text cut";
      }
    }
    wxListCtrl* list = m_window->List();
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      wxListItem header;
      header.SetMask(wxLIST_MASK_TEXT);
      list->GetColumn(column, header);
      EXPECT_LE(list->GetTextExtent(header.GetText()).x,
                list->GetColumnWidth(column))
          << "header cut: " << Utf8(header.GetText());
    }
    EXPECT_TRUE(WorkArea(m_window).Contains(m_window->GetScreenRect()))
        << "frame past the screen's edge: "
        << Describe(m_window->GetScreenRect()) << " on "
        << Describe(WorkArea(m_window));
  }
};

TEST_F(MainWindowLayoutTest, EveryControlIsInsideTheWindowOnTheScreen) {
  OpenWithProjects();
  if (LargeFontExpected()) {
    // Normal is 17 pixels for eight dialog units down.
    EXPECT_GE(m_window->ConvertDialogToPixels(wxSize(4, 8)).y, 22)
        << "the large font did not take effect";
  }
  ExpectEverythingInside();
  // The window can still be made larger, and nothing is lost either way.
  const wxRect area = WorkArea(m_window);
  ResizeTo(wxSize(area.width * 9 / 10, area.height * 8 / 10));
  ExpectEverythingInside();
}

TEST_F(MainWindowLayoutTest, TheListAndThePathsTakeTheRoomOfALargerWindow) {
  OpenWithProjects();
  const wxSize before = m_window->GetSize();
  ASSERT_EQ(m_window->GetMinSize(), before)
      << "the template's size is the least the window takes";
  const wxRect list = Rect(main_id::kList), path = Rect(main_id::kProjectPath),
               activate = Rect(main_id::kActivate),
               backup = Rect(main_id::kBackup), action = Rect(main_id::kAction);
  const wxSize grow(160, 120);
  ResizeTo(before + grow);

  EXPECT_EQ(Rect(main_id::kList).GetSize(), list.GetSize() + grow);
  EXPECT_EQ(Rect(main_id::kProjectPath).width, path.width + grow.x);
  EXPECT_EQ(Rect(main_id::kProjectPath).y, path.y + grow.y);
  EXPECT_EQ(Rect(main_id::kActivate).GetPosition(),
            activate.GetPosition() + wxPoint(grow.x, 0));
  EXPECT_EQ(Rect(main_id::kBackup).GetPosition(),
            backup.GetPosition() + wxPoint(0, grow.y));
  EXPECT_EQ(Rect(main_id::kAction).GetPosition(),
            action.GetPosition() + wxPoint(grow.x, grow.y));
  // The path columns take the list's new width.
  wxListCtrl* control = m_window->List();
  int columns = 0;
  for (int column = 0; column < control->GetColumnCount(); ++column)
    columns += control->GetColumnWidth(column);
  EXPECT_GE(columns, control->GetClientSize().x - 40);

  // Smaller than the template it does not go.
  ResizeTo(before);
  m_window->SetSize(wxSize(before.x / 2, before.y / 2));
  PumpFor(200ms);
  EXPECT_GE(m_window->GetSize().x, before.x);
  EXPECT_GE(m_window->GetSize().y, before.y);
}

TEST_F(MainWindowLayoutTest, TheHintKeepsTheListsPlaceWhenTheWindowGrows) {
  WriteRegistry(0);
  Open();
  ASSERT_TRUE(m_window->EmptyListHint().Shown());
  const wxSize before = m_window->GetSize();
  ResizeTo(before + wxSize(200, 100));
  const wxWindow* hint = nullptr;
  for (wxWindow* child : m_window->Panel()->GetChildren()) {
    if (child->IsShown() && child->GetRect() == Rect(main_id::kList))
      hint = child;
  }
  EXPECT_NE(hint, nullptr) << "no shown window in the list's place";
}

// What a person arranged comes back at the next start; the project list is
// not touched for it.
TEST_F(MainWindowLayoutTest, PlaceSizeAndColumnsComeBackAtTheNextStart) {
  OpenWithProjects();
  const std::string registry = m_tree.Read("Ostrel.ini");
  // Larger than the least size where the screen has room, and inside it.
  const wxRect area = WorkArea(m_window);
  const wxSize least = m_window->GetMinSize();
  const wxSize size(std::min(least.x + 120, area.width),
                    std::min(least.y + 80, area.height));
  const wxRect wanted(area.x + (area.width - size.x) / 3,
                      area.y + (area.height - size.y) / 3, size.x, size.y);
  m_window->SetSize(wanted);
  PumpUntil([&] { return m_window->GetRect() == wanted; }, 5s);
  ASSERT_EQ(m_window->GetRect(), wanted);
  wxListCtrl* list = m_window->List();
  const int titleWidth = list->GetColumnWidth(1) + 60;
  list->SetColumnWidth(1, titleWidth);
  m_window->Destroy();
  m_window = nullptr;
  PumpFor(50ms);

  EXPECT_EQ(m_tree.Read("Ostrel.ini"), registry);
  EXPECT_NE(m_tree.Read("Window.ini"), "");

  Open();
  PumpUntil([&] { return m_window->GetRect() == wanted; }, 5s);
  EXPECT_EQ(m_window->GetRect(), wanted);
  // Kept in dialog units: back within the rounding of one unit.
  EXPECT_NEAR(m_window->List()->GetColumnWidth(1), titleWidth,
              m_window->ConvertDialogToPixels(wxSize(1, 0)).x);
}

TEST_F(MainWindowLayoutTest, APlaceOffEveryScreenIsForgottenTheSizeKept) {
  WriteRegistry(1);
  MakeGoodProject(1);
  m_tree.Write("Window.ini",
               "[Main Window]\nLeft=30000\nTop=20000\nWidth=1000\n"
               "Height=600\nMaximized=0\n");
  Open();
  PumpFor(200ms);
  EXPECT_TRUE(WorkArea(m_window).Contains(m_window->GetScreenRect()));
  // The remembered size, unless a large font asks more than that.
  const wxSize least = m_window->GetMinSize();
  EXPECT_EQ(m_window->GetSize(),
            wxSize(std::max(1000, least.x), std::max(600, least.y)));
}

}  // namespace
}  // namespace ostrel
