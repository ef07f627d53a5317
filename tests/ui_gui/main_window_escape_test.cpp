// Escape on the main window, typed on the keyboard: with a menu or popup
// open it is the menu's and closes the menu alone; only on the idle window
// with nothing open does it close the window.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>

#include "tests/ui_gui/main_window_fixture.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

using testing::MainWindowTest;
using testing::PumpFor;
using testing::PumpUntil;

wxPoint Middle(const wxRect& screenRect) {
  return screenRect.GetPosition() +
         wxPoint(screenRect.GetWidth() / 2, screenRect.GetHeight() / 2);
}

class MainWindowEscapeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    m_escape.Bind(wxEVT_TIMER,
                  [this](wxTimerEvent&) { m_input.Char(WXK_ESCAPE); });
  }

  // The window with its one project active, under the pointer and with
  // the keyboard's focus.
  void OpenFocused() {
    Open();
    Activate(0);
    m_window->Raise();
    m_list = m_window->List();
    m_list->SetFocus();
    m_input.MouseMove(Middle(m_list->GetScreenRect()));
    PumpFor(150ms);
  }

  // Escape typed once the menu `open` brings up has opened, however slowly
  // it comes. A popup menu holds its own loop until it closes, so the key
  // is typed from a timer, which runs inside that loop as well. Counts the
  // menus opened and closed on the way.
  void EscapeInMenu(const std::function<void()>& open) {
    m_opened = 0;
    m_closed = 0;
    for (wxWindow* host : {static_cast<wxWindow*>(m_window),
                           static_cast<wxWindow*>(m_window->Panel())}) {
      host->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        if (m_opened++ == 0) m_escape.StartOnce(200);
        event.Skip();
      });
      host->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& event) {
        ++m_closed;
        event.Skip();
      });
    }
    const wxWeakRef<COstrelDlg> window(m_window);
    open();
    PumpUntil([&] { return !window || m_closed > 0; }, 5s);
    PumpFor(200ms);
  }

  wxListCtrl* m_list = nullptr;
  wxUIActionSimulator m_input;
  // Types Escape when it fires.
  wxTimer m_escape;
  int m_opened = 0;
  int m_closed = 0;
};

TEST_F(MainWindowEscapeTest, EscapeClosesAnOpenMenuAndOnlyThenTheWindow) {
  const struct {
    const char* name;
    std::function<void()> open;
  } menus[] = {{"menu bar by F10", [this] { m_input.Char(WXK_F10); }},
               {"menu bar by a click",
                [this] {
                  const wxRect bar = m_window->GetMenuBar()->GetScreenRect();
                  m_input.MouseMove(bar.GetPosition() +
                                    wxPoint(12, bar.GetHeight() / 2));
                  PumpFor(50ms);
                  m_input.MouseClick();
                }},
               {"list's right-click menu",
                [this] {
                  wxRect row;
                  m_list->GetItemRect(0, row);
                  m_input.MouseMove(m_list->ClientToScreen(row.GetPosition() +
                                                           wxPoint(8, 4)));
                  PumpFor(50ms);
                  m_input.MouseClick(wxMOUSE_BTN_RIGHT);
                }},
               {"action button's menu", [this] {
                  wxWindow* button = Control(main_id::kActionMenu);
                  ASSERT_TRUE(button->IsEnabled());
                  m_input.MouseMove(Middle(button->GetScreenRect()));
                  PumpFor(50ms);
                  m_input.MouseClick();
                }}};
  WriteRegistry(1);
  MakeGoodProject(1);
  for (const auto& menu : menus) {
    SCOPED_TRACE(menu.name);
    OpenFocused();
    const wxWeakRef<COstrelDlg> window(m_window);

    EscapeInMenu(menu.open);
    if (!window) {
      m_window = nullptr;
      ADD_FAILURE() << "Escape in the menu ended the program";
      continue;
    }
    EXPECT_GT(m_opened, 0) << "the menu never opened";
    EXPECT_GT(m_closed, 0) << "Escape left the menu open";
    EXPECT_TRUE(m_window->IsShown());

    // With the menu gone Escape is the window's again.
    m_list->SetFocus();
    m_input.MouseMove(Middle(m_list->GetScreenRect()));
    PumpFor(50ms);
    m_input.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !window; }))
        << "Escape on the idle window left it open";
    if (!window) m_window = nullptr;
    if (m_window != nullptr) {
      m_window->Destroy();
      m_window = nullptr;
    }
    PumpFor(50ms);
  }
}

}  // namespace
}  // namespace ostrel
