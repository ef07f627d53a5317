// The help window as the main window opens it: a second opening leaves one
// window, the new one; a window the person closed is forgotten; the
// keeper's end closes the last. And the page it shows: the seven sections
// in order, written for the program as it is run here.
#include "ui/help_window.h"

#include <gtest/gtest.h>
#include <wx/html/htmlwin.h>

#include <string>
#include <vector>

#include "tests/ui_gui/gui_test_support.h"
#include "tests/ui_gui/logo_pixels.h"
#include "ui/dialog_template.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;

std::vector<CHelpWindow*> OpenHelpWindows() {
  std::vector<CHelpWindow*> open;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* help = dynamic_cast<CHelpWindow*>(window);
    if (help != nullptr && !help->IsBeingDeleted() &&
        !wxPendingDelete.Member(help))
      open.push_back(help);
  }
  return open;
}

TEST(HelpWindowTest, OpeningAgainLeavesOneWindowTheNewOne) {
  wxWeakRef<CHelpWindow> first;
  wxWeakRef<CHelpWindow> second;
  {
    CHelpWindowKeeper keeper;
    first = keeper.Open();
    PumpFor(50ms);
    second = keeper.Open();
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(PumpUntil([&] { return !first; })) << "the first stayed";
    EXPECT_EQ(OpenHelpWindows(), std::vector<CHelpWindow*>{second.get()});
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(keeper.Current(), second.get());

    // The person closes it: the keeper forgets it and opens a new one.
    second->Close();
    EXPECT_TRUE(PumpUntil([&] { return keeper.Current() == nullptr; }));
    wxWeakRef<CHelpWindow> third = keeper.Open();
    EXPECT_EQ(OpenHelpWindows(), std::vector<CHelpWindow*>{third.get()});
  }
  EXPECT_TRUE(PumpUntil([] { return OpenHelpWindows().empty(); }))
      << "the keeper's end left a help window open";
}

TEST(HelpWindowTest, IsAResizableWindowOfItsOwnWithTheProgramsIcon) {
  CHelpWindowKeeper keeper;
  CHelpWindow* help = keeper.Open();
  EXPECT_EQ(Utf8(help->GetTitle()), "Ostrel");
  EXPECT_EQ(help->GetParent(), nullptr);
  for (long style : {wxRESIZE_BORDER, wxMAXIMIZE_BOX, wxMINIMIZE_BOX})
    EXPECT_NE(help->GetWindowStyle() & style, 0) << style;
  const wxSize wanted = TemplateSize(help, 463, 205);
  EXPECT_GE(help->GetClientSize().x, wanted.x * 9 / 10);
  EXPECT_GE(help->GetClientSize().y, wanted.y * 9 / 10);
  EXPECT_EQ(LogoDifference(wxBitmap(help->GetIcons().GetIcon(32))), "");
}

TEST(HelpWindowTest, ThePageHasTheSevenSectionsInOrder) {
  CHelpWindowKeeper keeper;
  const std::string page = Utf8(keeper.Open()->Page()->ToText());
  const char* headings[] = {
      "Ostrel : Help",
      "Informations",
      "Number of backups",
      "Filter",
      "Restore, Cleanup and Restore then Delete",
      "Command line parameters",
      "Build systems",
  };
  size_t from = 0;
  for (const char* heading : headings) {
    const size_t at = page.find(std::string(heading) + "\n", from);
    ASSERT_NE(at, std::string::npos) << heading << " missing or out of order";
    from = at + 1;
  }
  // Written for this system: the command is `ostrel`, and the build
  // systems section names what a developer here builds with.
  for (const char* word : {"ostrel '#3'", "ostrel --help", "make", "CMake",
                           "ninja", "pre-commit", "Visual Studio"})
    EXPECT_NE(page.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace ostrel::testing
