// The Backup Format dialog over a real backup folder whose settings file is
// laid out as the program writes it: what it opens with, what its lists
// offer as they drop down, Rest and Test, what OK stores, and the format
// switch with real versions on disk. Every control is worked with the
// events the toolkit sends.
#include "ui/format_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "tests/support/scoped_env.h"
#include "tests/support/settings_texts.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/error_balloon.h"
#include "ui/format_dialog_template.h"
#include "ui/progress_window.h"
#include "ui/wx_ui.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;
namespace id = format_id;

constexpr int kLists[] = {id::kFirstTime, id::kSecondTime, id::kThirdTime};
constexpr char kDayFirst[] = "%d/%m/%Y  %A  %H:%M:%S  ";
constexpr char kMonthFirst[] = "%m/%d/%Y  %A  %H:%M:%S  ";
constexpr char kIndexOfTwo[] =
    "[Backup Index]\nNumber=2\n1=Site(00001)\n2=Site(00002)\n";

using FormatDialogPtr = std::unique_ptr<CBakFormatDlg, DialogCloser>;

void ClickRadio(wxWindow& dialog, int radio) {
  auto* button = wxStaticCast(dialog.FindWindow(radio), wxRadioButton);
  button->SetValue(true);
  SendCommand(button, wxEVT_RADIOBUTTON, 1);
}
void ToggleUsa(wxWindow& dialog) {
  auto* usa = wxStaticCast(dialog.FindWindow(id::kUsa), wxToggleButton);
  usa->SetValue(!usa->GetValue());
  SendCommand(usa, wxEVT_TOGGLEBUTTON, usa->GetValue() ? 1 : 0);
}
wxComboBox* List(wxWindow& dialog, int list) {
  return wxStaticCast(dialog.FindWindow(kLists[list]), wxComboBox);
}
// GTK tells a combo box's owner when its list has dropped down.
void OpenList(wxWindow& dialog, int list) {
  SendCommand(List(dialog, list), wxEVT_COMBOBOX_DROPDOWN);
}
void ChooseInList(wxWindow& dialog, int list, const std::string& item) {
  wxComboBox* combo = List(dialog, list);
  const int index = combo->FindString(wxString::FromUTF8(item), true);
  ASSERT_NE(index, wxNOT_FOUND) << item;
  combo->SetSelection(index);
  SendCommand(combo, wxEVT_COMBOBOX, index);
}
void PressEscape(wxWindow& dialog) {
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(key);
}
void TypeName(wxWindow& dialog, const std::string& name) {
  TypeInto(dialog, id::kName, name);
}

// A list as one line: its items in order, the selected one in brackets.
std::string ListLine(wxWindow& dialog, int list) {
  wxComboBox* combo = List(dialog, list);
  std::string line;
  for (unsigned item = 0; item < combo->GetCount(); ++item) {
    if (!line.empty()) line += "|";
    const std::string text = Utf8(combo->GetString(item));
    line += static_cast<int>(item) == combo->GetSelection() ? "[" + text + "]"
                                                            : text;
  }
  return line;
}
std::vector<std::string> AllLists(wxWindow& dialog) {
  return {ListLine(dialog, 0), ListLine(dialog, 1), ListLine(dialog, 2)};
}
std::string Name(wxWindow& dialog) {
  return Utf8(
      wxStaticCast(dialog.FindWindow(id::kName), wxTextCtrl)->GetValue());
}
std::string Preview(wxWindow& dialog) {
  return Utf8(dialog.FindWindow(id::kPreview)->GetLabel());
}
bool Usa(wxWindow& dialog) {
  return wxStaticCast(dialog.FindWindow(id::kUsa), wxToggleButton)->GetValue();
}
// The format button that is on, by its text; "" when none is.
std::string FormatShown(wxWindow& dialog) {
  for (int radio : {id::kFolders, id::kSevenZip, id::kWinRar}) {
    auto* button = wxStaticCast(dialog.FindWindow(radio), wxRadioButton);
    if (button->GetValue()) return Utf8(button->GetLabel());
  }
  return "";
}

// Whether `preview` is the local time in `format` at some second from
// `from` to now.
::testing::AssertionResult ShowsTimeSince(const std::string& preview,
                                          const char* format,
                                          std::time_t from) {
  for (std::time_t at = from; at <= std::time(nullptr); ++at) {
    if (preview == platform::FormatLocalTime(format, at))
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "\"" << preview << "\" is not the time in " << format;
}

class FormatDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Ostrel", wxPoint(100, 80),
                          wxSize(700, 450));
    m_frame->Show();
    m_tree.Make("work/\nbak/");
    m_active.SetProject({"01", "Site", m_tree.Path("work") + "/", m_backup});
  }
  void TearDown() override {
    if (CErrorBalloon* showing = CErrorBalloon::Current())
      CErrorBalloon::Dismiss(showing->Token());
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
    m_frame->Destroy();
    PumpFor(20ms);
  }

  void WriteSettings(const SettingsFields& fields) {
    m_tree.Write("bak/backupSettings.ini", SettingsText(fields));
  }
  std::string Settings() const { return m_tree.Read("bak/backupSettings.ini"); }
  FormatDialogPtr MakeDialog() {
    return FormatDialogPtr(
        new CBakFormatDlg(m_frame, m_ui, m_active, {"Site Title", m_backup}));
  }
  // Shows the dialog modally, runs `act` in it, and gives its result.
  int Run(CBakFormatDlg& dialog, const std::function<void(wxDialog&)>& act) {
    Dialogs().ExpectShown(act);
    return dialog.ShowModal();
  }

  TempTree m_tree;
  const std::string m_backup = m_tree.Path("bak") + "/";
  WxUi m_ui;
  CActiveProjectState m_active;
  wxFrame* m_frame = nullptr;
};

// The format button, the name (the title when none is stored), the lists
// by the opening rule, USA, and the preview of the stored time format.
TEST_F(FormatDialogTest, OpensWithWhatTheSettingsFileHolds) {
  struct Case {
    const char* name;
    SettingsFields fields;
    const char* format;
    const char* shownName;
    std::vector<std::string> lists;
    const char* timeFormat;
  };
  const Case cases[] = {
      {"new project, nothing named",
       {.backupName = std::nullopt},
       " Folders",
       "Site Title",
       {"[Date]|Non", "[Day Name]|Non", "[Time]|Non"},
       kDayFirst},
      {"empty name, time only, month first",
       {.format = "7-Zip",
        .archiver = "/usr/bin/7zz",
        .backupName = "",
        .time = {"Time", "Non", "Non"},
        .usa = true},
       " 7-Zip",
       "Site Title",
       {"[Time]|Non|Day Name|Date", "[Non]|Day Name|Date",
        "[Non]|Day Name|Date"},
       "%H:%M:%S  "},
      {"named, no time of day",
       {.format = "WinRAR",
        .archiver = "/usr/bin/rar",
        .backupName = "Nightly",
        .time = {"Date", "Day Name", "Non"}},
       " Winrar",
       "Nightly",
       {"[Date]|Non|Time", "[Day Name]|Non|Time", "[Non]|Time"},
       "%d/%m/%Y  %A  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.fields);
    const std::time_t opened = std::time(nullptr);
    FormatDialogPtr dialog = MakeDialog();
    EXPECT_EQ(Utf8(dialog->GetTitle()), "Backup Format");
    EXPECT_EQ(FormatShown(*dialog), c.format);
    EXPECT_EQ(Name(*dialog), c.shownName);
    EXPECT_EQ(AllLists(*dialog), c.lists);
    EXPECT_EQ(Usa(*dialog), c.fields.usa);
    EXPECT_TRUE(ShowsTimeSince(Preview(*dialog), c.timeFormat, opened));
  }
}

TEST_F(FormatDialogTest, ControlsCarryTheirHoverTips) {
  WriteSettings({});
  FormatDialogPtr dialog = MakeDialog();
  const std::pair<int, const char*> tips[] = {
      {id::kName,
       "Change backup's container name.\nYou can change it any time to "
       "change the name of the backup version."},
      {id::kUsa, "Change date format:\nFrom: dd/mm/yyyy  To:  mm/dd/yyyy"},
      {id::kRest, "Rest to default time format."},
      {id::kTest, "Test time format changes with out save."},
  };
  for (const auto& [control, tip] : tips) {
    wxWindow* window = dialog->FindWindow(control);
    EXPECT_EQ(Utf8(window->GetToolTipText()),
              Utf8(CBalloon::WrapTip(window, wxString::FromUTF8(tip))));
  }
}

// Each list is refilled as it drops down, against what the other two show
// at that moment, including a choice just made in another.
TEST_F(FormatDialogTest, AListOffersWhatTheOthersLeaveAsItDropsDown) {
  struct Case {
    std::array<std::string, 3> stored;
    int opened;
    const char* offered;
  };
  const Case cases[] = {
      {{"Date", "Non", "Non"}, 0, "[Date]|Day Name|Time"},
      {{"Date", "Day Name", "Non"}, 1, "[Day Name]|Time|Non"},
      {{"Date", "Day Name", "Non"}, 2, "Time|[Non]"},
      {{"Time", "Non", "Non"}, 1, "Date|Day Name|[Non]"},
      {{"Non", "Non", "Non"}, 0, "Date|Day Name|Time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    WriteSettings({.time = c.stored});
    FormatDialogPtr dialog = MakeDialog();
    OpenList(*dialog, c.opened);
    EXPECT_EQ(ListLine(*dialog, c.opened), c.offered);
  }

  WriteSettings({.time = {"Date", "Day Name", "Non"}});
  FormatDialogPtr dialog = MakeDialog();
  OpenList(*dialog, 2);
  ChooseInList(*dialog, 2, "Time");
  OpenList(*dialog, 0);
  EXPECT_EQ(ListLine(*dialog, 0), "[Date]|Non");
}

// Rest puts back the default elements, day first, without a new preview;
// Test shows the time in what the lists and USA hold now. Closing then
// stores nothing.
TEST_F(FormatDialogTest, RestAndTestChangeTheControlsOnly) {
  WriteSettings({.time = {"Time", "Non", "Non"}, .usa = true});
  const std::string stored = Settings();
  FormatDialogPtr dialog = MakeDialog();
  const int result = Run(*dialog, [&](wxDialog& shown) {
    const std::string before = Preview(shown);
    PressButton(shown, id::kRest);
    EXPECT_EQ(AllLists(shown),
              (std::vector<std::string>{"[Date]|Non", "[Day Name]|Non",
                                        "[Time]|Non"}));
    EXPECT_FALSE(Usa(shown));
    EXPECT_EQ(Preview(shown), before);

    std::time_t pressed = std::time(nullptr);
    PressButton(shown, id::kTest);
    EXPECT_TRUE(ShowsTimeSince(Preview(shown), kDayFirst, pressed));

    ToggleUsa(shown);
    pressed = std::time(nullptr);
    PressButton(shown, id::kTest);
    EXPECT_TRUE(ShowsTimeSince(Preview(shown), kMonthFirst, pressed));
    shown.Close();
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(Settings(), stored);
}

// OK stores the name without the spaces at its ends, and the lists' and
// USA's state, in the file's own layout.
TEST_F(FormatDialogTest, OkStoresTheTrimmedNameAndTheTimeElements) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"  My Site  ", "My Site"},
      {"Sauvegarde d'été", "Sauvegarde d'été"},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteSettings({});
    FormatDialogPtr dialog = MakeDialog();
    const int result = Run(*dialog, [&](wxDialog& shown) {
      TypeName(shown, c.typed);
      ToggleUsa(shown);
      OpenList(shown, 2);
      ChooseInList(shown, 2, "Non");
      PressButton(shown, id::kOk);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Name(*dialog), c.stored);
    EXPECT_EQ(Settings(), SettingsText({.backupName = c.stored,
                                        .time = {"Date", "Day Name", "Non"},
                                        .usa = true}));
  }
}

// A name that cannot become a file's name: a balloon at the name edit,
// titled with the first refused character, and nothing stored; the dialog
// stays open until closed.
TEST_F(FormatDialogTest, ARefusedNameShowsItsBalloonAndStoresNothing) {
  struct Case {
    const char* typed;
    const char* title;
  };
  const Case cases[] = {
      {"Bad;Name", "Unacceptable Character ' ; '"},
      {"a;b:c", "Unacceptable Character ' : '"},
      {"  why?  ", "Unacceptable Character ' ? '"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteSettings({});
    const std::string stored = Settings();
    FormatDialogPtr dialog = MakeDialog();
    const int result = Run(*dialog, [&](wxDialog& shown) {
      TypeName(shown, c.typed);
      PressButton(shown, id::kOk);
      EXPECT_TRUE(shown.IsModal());
      CErrorBalloon* balloon = CErrorBalloon::Current();
      ASSERT_NE(balloon, nullptr);
      std::vector<std::string> texts;
      for (wxWindow* child : balloon->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
          texts.push_back(Utf8(text->GetLabel()));
      }
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.front(), c.title);
      EXPECT_EQ(balloon->GetScreenPosition(),
                shown.FindWindow(id::kName)->GetScreenPosition() +
                    wxPoint(CErrorBalloon::kOffsetX, CErrorBalloon::kOffsetY));
      PressEscape(shown);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(Settings(), stored);
  }
}

// A settings file that cannot be replaced (a folder stands in its place,
// which no rename can take, not even root's): OK shows error 50 and the
// dialog stays open, so the person knows nothing was stored.
TEST_F(FormatDialogTest, OkWhoseWriteDoesNotLandShowsError50AndStaysOpen) {
  m_tree.Make("bak/backupSettings.ini/");
  FormatDialogPtr dialog = MakeDialog();
  std::string shownText;
  const int result = Run(*dialog, [&](wxDialog& shown) {
    Dialogs().Expect(wxID_OK, [&](wxDialog& box) {
      auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      ASSERT_NE(message, nullptr);
      shownText = Utf8(message->GetMessage());
      EXPECT_EQ(box.GetParent(), &shown);
    });
    TypeName(shown, "Site");
    PressButton(shown, id::kOk);
    EXPECT_TRUE(shown.IsModal());
    shown.Close();
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(shownText.rfind("Error #50 ", 0), 0u) << shownText;
}

// A switch to 7-Zip over two real versions: No keeps everything and puts
// the button back on Folders; Yes deletes them, empties the index, stores
// 7-Zip and the located program, and makes the active project forget its
// version. While the switch runs, the close box, Escape, OK and the other
// format buttons do nothing.
TEST_F(FormatDialogTest, SwitchToSevenZipAsksThenDiscardsTheVersions) {
  ScopedEnv path("PATH", "/usr/bin");
  WriteSettings({.lastSlot = 2, .lastNumber = 2, .tail = kIndexOfTwo});
  m_tree.Make("bak/Site(00001)/src/a.cpp=one\nbak/Site(00002)/src/a.cpp=two");
  m_active.SetFormat(m_backup, "Folders", "\"non\"");
  m_active.SetVersion(
      {m_backup + "Site(00002)", m_tree.Path("work") + "/", ""});
  m_active.m_restoreMode = RestoreMode::WithoutCleanup;
  m_active.SetRestoreButtonText("Restore Site(00002)");
  const std::string stored = Settings();
  const std::string versions = m_tree.Describe("bak");

  FormatDialogPtr dialog = MakeDialog();
  // Tries every way to close or restart it; none may take.
  const auto tryToLeave = [&] {
    dialog->Close();
    PressEscape(*dialog);
    PressButton(*dialog, id::kOk);
    ClickRadio(*dialog, id::kWinRar);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->Switching());
  };
  const auto expectQuestion = [&](int reply) {
    Dialogs().Expect(reply, [&](wxDialog& box) {
      auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(Utf8(message->GetMessage()),
                "If you change the backup type, all previous versions of "
                "the newly selected format will be deleted\nProceed?");
      EXPECT_EQ(Utf8(message->GetCaption()), "Backup Format");
      EXPECT_TRUE(message->GetMessageDialogStyle() & wxICON_WARNING);
      EXPECT_TRUE(message->GetMessageDialogStyle() & wxYES_NO);
      EXPECT_EQ(box.GetParent(), dialog.get());
      tryToLeave();
    });
  };
  std::vector<std::string> progressShown;
  dialog->SwitchProgress().SetShowObserver([&](CProgressWindow& window) {
    progressShown.push_back(Utf8(
        wxStaticCast(window.FindWindow(CProgressWindow::kEventId), wxStaticText)
            ->GetLabel()));
    tryToLeave();
  });

  const int result = Run(*dialog, [&](wxDialog& shown) {
    expectQuestion(wxID_NO);
    ClickRadio(shown, id::kSevenZip);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Switching(); }));
    EXPECT_EQ(FormatShown(shown), " Folders");
    EXPECT_EQ(Settings(), stored);
    EXPECT_EQ(m_tree.Describe("bak"), versions);
    EXPECT_TRUE(progressShown.empty());

    expectQuestion(wxID_YES);
    ClickRadio(shown, id::kSevenZip);
    ASSERT_TRUE(PumpUntil([&] { return !dialog->Switching(); }));
    EXPECT_EQ(FormatShown(shown), " 7-Zip");
    shown.Close();
  });

  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(progressShown, std::vector<std::string>{"Deleting"});
  for (const char* version : {"bak/Site(00001)", "bak/Site(00002)"})
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path(version))) << version;
  EXPECT_EQ(Settings(), SettingsText({.format = "7-Zip",
                                      .archiver = "/usr/bin/7zz",
                                      .tail = "[Backup Index]\nNumber=0\n"}));
  const ActiveProject project = m_active.Project();
  EXPECT_EQ(project.m_strFormatName, "7-Zip");
  EXPECT_EQ(project.m_strArchiverPath, "\"/usr/bin/7zz\"");
  EXPECT_EQ(m_active.RestoreButtonText(), "Restore");
  EXPECT_EQ(m_active.m_restoreMode, RestoreMode::NoVersion);
  EXPECT_EQ(m_active.Version().m_strRestoreSource, "");
}

}  // namespace
}  // namespace ostrel::testing
