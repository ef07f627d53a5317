// The window's icon and the notification icon are the program's own logo,
// at every size the window offers the desktop, not a theme's stock image.
#include <gtest/gtest.h>

#include "tests/ui_gui/logo_pixels.h"
#include "tests/ui_gui/main_window_fixture.h"
#include "ui/tray_icon.h"

namespace ostrel {
namespace {

using testing::LogoDifference;
using testing::MainWindowTest;

TEST_F(MainWindowTest, WindowAndTrayShowTheProgramsLogo) {
  WriteRegistry(0);
  Open();
  const wxIconBundle icons = m_window->GetIcons();
  for (int side : {16, 32, 48, 64}) {
    const wxIcon icon = icons.GetIconOfExactSize(side);
    ASSERT_TRUE(icon.IsOk()) << "no " << side << " px icon";
    EXPECT_EQ(LogoDifference(wxBitmap(icon)), "") << side << " px";
  }
  EXPECT_EQ(LogoDifference(wxBitmap(ProgramIcon())), "") << "tray";
}

}  // namespace
}  // namespace ostrel
