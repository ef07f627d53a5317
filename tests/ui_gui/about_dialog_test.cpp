// The About box and the Thanks box as a person works them: Escape in the
// About box opens the Thanks box instead of closing, the About box staying
// open behind it; OK closes each; the Thanks box also closes on Escape and
// on the desktop's close request. What they show: the build's version, the
// author, the logo, and no e-mail or home-page line.
#include "ui/about_dialog.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "tests/ui_gui/logo_pixels.h"
#include "ui/about_dialog_template.h"

namespace ostrel::testing {
namespace {

void PressEscape(wxWindow& dialog) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(key);
}

std::string Label(wxWindow& dialog, int control) {
  wxWindow* window = dialog.FindWindow(control);
  return window != nullptr ? Utf8(window->GetLabel()) : "<none>";
}

// The version CMake builds, read from the project's own CMakeLists.txt.
std::string ProjectVersion() {
  std::ifstream file(std::string(OSTREL_SOURCE_DIR) + "/CMakeLists.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::smatch match;
  const std::string all = text.str();
  if (!std::regex_search(
          all, match, std::regex(R"(project\(Ostrel\s+VERSION\s+([0-9.]+))")))
    return "<no version in CMakeLists.txt>";
  return match[1];
}

TEST(AboutDialogTest, EscapeOpensThanksOverTheAboutBoxAndOkClosesEach) {
  bool thanksShown = false;
  Dialogs().ExpectShown([&](wxDialog& about) {
    Dialogs().ExpectShown([&](wxDialog& thanks) {
      thanksShown = true;
      EXPECT_TRUE(about.IsShown());
      EXPECT_NE(Label(thanks, thanks_id::kBegun), "");
      EXPECT_NE(Label(thanks, thanks_id::kThanks), "");
      PressButton(thanks, thanks_id::kOk);
    });
    PressEscape(about);
    EXPECT_TRUE(thanksShown);
    EXPECT_TRUE(about.IsModal()) << "Escape closed the About box";
    PressButton(about, about_id::kOk);
  });
  ShowAboutBox(nullptr);
  EXPECT_EQ(Dialogs().Pending(), 0u);
  EXPECT_TRUE(thanksShown);
}

// Every way out of the Thanks box, reached by the About box's button: each
// closes only the Thanks box.
TEST(AboutDialogTest, ThanksClosesOnOkEscapeAndTheCloseRequest) {
  const struct {
    const char* way;
    std::function<void(wxDialog&)> close;
  } cases[] = {
      {"OK", [](wxDialog& d) { PressButton(d, thanks_id::kOk); }},
      {"Escape", [](wxDialog& d) { PressEscape(d); }},
      {"close request", [](wxDialog& d) { d.Close(); }},
  };
  Dialogs().ExpectShown([&](wxDialog& about) {
    for (const auto& c : cases) {
      int thanksResult = -1;
      Dialogs().ExpectShown([&](wxDialog& thanks) {
        c.close(thanks);
        thanksResult = thanks.GetReturnCode();
      });
      PressButton(about, about_id::kThanks);
      EXPECT_EQ(Dialogs().Pending(), 0u) << c.way;
      EXPECT_EQ(thanksResult, wxID_OK) << c.way;
      EXPECT_TRUE(about.IsModal()) << c.way << " closed the About box too";
    }
    about.Close();
  });
  ShowAboutBox(nullptr);
  EXPECT_EQ(Dialogs().Pending(), 0u);
}

TEST(AboutDialogTest, ShowsTheBuildsVersionTheAuthorAndTheLogo) {
  CAboutDlg about(nullptr);
  EXPECT_EQ(Label(about, about_id::kVersion), "Ostrel v" + ProjectVersion());
  EXPECT_EQ(Label(about, about_id::kAuthor), "Author:  The Ostrel developers");
  for (int hidden : {about_id::kMailLabel, about_id::kMail,
                     about_id::kHomeLabel, about_id::kHome}) {
    wxWindow* control = about.FindWindow(hidden);
    EXPECT_TRUE(control == nullptr || !control->IsShown()) << hidden;
  }
  EXPECT_EQ(about.GetWindowStyle() & wxCAPTION, 0) << "has a title bar";

  auto* logo = dynamic_cast<CLogoView*>(about.FindWindow(about_id::kLogo));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(LogoDifference(logo->Logo()), "");
  // Drawn at its full size, not as a picture for a finer screen.
  EXPECT_EQ(logo->Logo().GetLogicalSize(), logo->GetSize());
  // Left of the text block, whole inside the box, and not a token size.
  const wxRect place = logo->GetRect();
  const wxPoint textBlock = TemplatePosition(&about, 129, 13);
  EXPECT_LE(place.GetRight(), textBlock.x);
  EXPECT_GE(place.GetLeft(), 0);
  EXPECT_LE(place.GetBottom(), about.GetClientSize().y);
  EXPECT_GE(place.height, TemplateSize(&about, 0, 50).y);
}

}  // namespace
}  // namespace ostrel::testing
