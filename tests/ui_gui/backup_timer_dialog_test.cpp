// The Backup Timer dialog over a real "backupSettings.ini" and a timer
// control that records what it is asked: what it opens with, what each box
// stores at once, the hours and minutes fields and their up-down buttons,
// Start and Disable, and a settings file that refuses every write. Every
// control is worked with the events the toolkit sends.
#include "ui/backup_timer_dialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/settings_texts.h"
#include "tests/support/timer_settings.h"
#include "tests/ui_gui/dialog_input.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/backup_timer_dialog_template.h"
#include "ui/balloon.h"
#include "ui/wx_ui.h"

namespace ostrel::testing {
namespace {

using namespace std::chrono_literals;
namespace id = timer_id;

using TimerDialogPtr = std::unique_ptr<CBackupTimerDlg, DialogCloser>;

constexpr int kLocked[] = {
    id::kNoInterruption, id::kInfinity,    id::kShutdown,  id::kFieldsLabel,
    id::kMinutesSpin,    id::kMinutesEdit, id::kHoursSpin, id::kHoursEdit,
};

// Records what the dialog asks of the project's timer; starts one unless
// told to refuse.
class CRecordingTimer : public CProjectTimerControl {
 public:
  explicit CRecordingTimer(bool started = false) : m_bStarted(started) {}
  bool IsStarted() const override { return m_bStarted; }
  bool Start(int hours, int minutes, bool repeating) override {
    m_calls.push_back("Start " + std::to_string(hours) + " h " +
                      std::to_string(minutes) + " min " +
                      (repeating ? "repeating" : "once"));
    m_bStarted = !m_bRefuse;
    return m_bStarted;
  }
  void Disable() override {
    m_calls.push_back("Disable");
    m_bStarted = false;
  }

  bool m_bStarted;
  bool m_bRefuse = false;
  std::vector<std::string> m_calls;
};

wxCheckBox* Box(wxWindow& dialog, int box) {
  return wxStaticCast(dialog.FindWindow(box), wxCheckBox);
}

// The boxes as the walk's lines write them.
std::string Boxes(wxWindow& dialog) {
  return TimerLine(Box(dialog, id::kNoInterruption)->GetValue(),
                   Box(dialog, id::kInfinity)->GetValue(),
                   Box(dialog, id::kShutdown)->GetValue(),
                   Box(dialog, id::kNoInterruption)->IsEnabled(),
                   Box(dialog, id::kInfinity)->IsEnabled());
}

int BoxId(TimerBox box) {
  switch (box) {
    case TimerBox::NoInterruption:
      return id::kNoInterruption;
    case TimerBox::Infinity:
      return id::kInfinity;
    case TimerBox::Shutdown:
      break;
  }
  return id::kShutdown;
}

// The status text and the button's, as "Disabled/Start".
std::string Status(wxWindow& dialog) {
  return Utf8(dialog.FindWindow(id::kStatus)->GetLabel()) + "/" +
         Utf8(dialog.FindWindow(id::kStartOrDisable)->GetLabel());
}

// The controls a started timer locks, by whether they are enabled: "all",
// "none", or the enabled ones' IDs.
std::string Unlocked(wxWindow& dialog) {
  std::string enabled;
  int count = 0;
  for (int control : kLocked) {
    if (!dialog.FindWindow(control)->IsEnabled()) continue;
    enabled += (enabled.empty() ? "" : " ") + std::to_string(control);
    ++count;
  }
  if (count == 0) return "none";
  if (count == static_cast<int>(std::size(kLocked))) return "all";
  return enabled;
}

// A click of the up-down buttons that leaves them at `position`.
void SpinTo(wxWindow& dialog, int spin, int position) {
  auto* buttons = wxStaticCast(dialog.FindWindow(spin), wxSpinButton);
  buttons->SetValue(position);
  wxSpinEvent event(wxEVT_SPIN, spin);
  event.SetEventObject(buttons);
  event.SetPosition(position);
  buttons->GetEventHandler()->ProcessEvent(event);
}

int SpinValue(wxWindow& dialog, int spin) {
  return wxStaticCast(dialog.FindWindow(spin), wxSpinButton)->GetValue();
}

class BackupTimerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Ostrel", wxPoint(100, 80),
                          wxSize(700, 450));
    m_frame->Show();
  }
  void TearDown() override {
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
    m_frame->Destroy();
    PumpFor(20ms);
  }

  TimerDialogPtr MakeDialog(CProjectTimerControl& timer) {
    return TimerDialogPtr(
        new CBackupTimerDlg(m_frame, m_ui, m_folder.Path() + "/", timer));
  }
  // Shows the dialog modally, runs `act` in it, and gives its result.
  int Run(CBackupTimerDlg& dialog, const std::function<void(wxDialog&)>& act) {
    Dialogs().ExpectShown(act);
    return dialog.ShowModal();
  }
  // Expects the next box to be error 50 over `dialog`.
  void ExpectError50(wxDialog& dialog) {
    Dialogs().Expect(wxID_OK, [&dialog](wxDialog& box) {
      auto* message = dynamic_cast<wxMessageDialogBase*>(&box);
      ASSERT_NE(message, nullptr);
      const std::string text = Utf8(message->GetMessage());
      EXPECT_EQ(text.rfind("Error #50 ", 0), 0u) << text;
      EXPECT_EQ(box.GetParent(), &dialog);
    });
  }

  TimerSettingsFolder m_folder;
  WxUi m_ui;
  wxFrame* m_frame = nullptr;
};

// A project without a timer: "Disabled", both fields 0, the boxes as the
// file holds them; Shutdown's companions are stored as the dialog comes up.
TEST_F(BackupTimerDialogTest, OpensWithTheFileAndStoresShutdownsCompanions) {
  struct Case {
    const char* stored;
    const char* boxes;
  };
  const Case cases[] = {
      {"1 0 0", "1 0 0 ni inf"},  // a new project's
      {"1 1 0", "1 1 0 ni inf"},
      {"0 1 1", "1 0 1"},  // Shutdown with a repeat that may overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    m_folder.Write(TimerFields(c.stored));
    CRecordingTimer timer;
    TimerDialogPtr dialog = MakeDialog(timer);
    const int result = Run(*dialog, [&](wxDialog& shown) {
      EXPECT_EQ(Utf8(shown.GetTitle()), "Backup Timer");
      EXPECT_EQ(Boxes(shown), c.boxes);
      EXPECT_EQ(m_folder.Read(), SettingsText(TimerFields(c.boxes)));
      EXPECT_EQ(Status(shown), "Disabled/Start");
      EXPECT_EQ(FieldText(shown, id::kHoursEdit), "0");
      EXPECT_EQ(FieldText(shown, id::kMinutesEdit), "0");
      shown.Close();
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(timer.m_calls.empty());
  }
}

// Clicks one after another: each is in the file before the next, and the
// boxes show the rules' states.
TEST_F(BackupTimerDialogTest, EachBoxIsStoredAtOnceWithItsRules) {
  m_folder.Write(TimerFields("1 0 0"));
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  Run(*dialog, [&](wxDialog& shown) {
    int index = 0;
    for (const TimerClickStep& step : kTimerClickWalk) {
      SCOPED_TRACE("step " + std::to_string(index++));
      ToggleCheckBox(shown, BoxId(step.box));
      EXPECT_EQ(Boxes(shown), step.line);
      EXPECT_EQ(m_folder.Read(), SettingsText(TimerFields(step.line)));
    }
    shown.Close();
  });
}

// Typing and the up-down buttons: a number past the limit is cut back at
// once, other characters go, and the buttons follow the field.
TEST_F(BackupTimerDialogTest, FieldsAreCutBackToTheirLimitsAsTheyChange) {
  m_folder.Write({});
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  struct Case {
    int edit, spin;
    const char* typed;
    const char* shown;
    int spinValue;
  };
  const Case typing[] = {
      {id::kMinutesEdit, id::kMinutesSpin, "75", "59", 59},
      {id::kMinutesEdit, id::kMinutesSpin, "60", "59", 59},
      {id::kMinutesEdit, id::kMinutesSpin, "05", "05", 5},
      {id::kMinutesEdit, id::kMinutesSpin, "", "", 0},
      {id::kMinutesEdit, id::kMinutesSpin, "4a", "4", 4},
      {id::kHoursEdit, id::kHoursSpin, "999", "595", 595},
      {id::kHoursEdit, id::kHoursSpin, "596", "595", 595},
      {id::kHoursEdit, id::kHoursSpin, "120", "120", 120},
      {id::kHoursEdit, id::kHoursSpin, "x", "", 0},
  };
  for (const Case& c : typing) {
    SCOPED_TRACE(c.typed);
    TypeInto(*dialog, c.edit, c.typed);
    EXPECT_EQ(FieldText(*dialog, c.edit), c.shown);
    EXPECT_EQ(SpinValue(*dialog, c.spin), c.spinValue);
  }
  const Case spins[] = {
      // The minutes' top step is 60, shown as 59 at once.
      {id::kMinutesEdit, id::kMinutesSpin, "60", "59", 59},
      {id::kMinutesEdit, id::kMinutesSpin, "58", "58", 58},
      {id::kHoursEdit, id::kHoursSpin, "595", "595", 595},
      {id::kHoursEdit, id::kHoursSpin, "1", "1", 1},
  };
  for (const Case& c : spins) {
    SCOPED_TRACE(std::string("spin to ") + c.typed);
    SpinTo(*dialog, c.spin, std::stoi(c.typed));
    EXPECT_EQ(FieldText(*dialog, c.edit), c.shown);
    EXPECT_EQ(SpinValue(*dialog, c.spin), c.spinValue);
  }
}

// Start hands the fields (an emptied one as 0) and Infinity to the timer,
// shows "Started", locks the options and the interval, and closes as OK.
TEST_F(BackupTimerDialogTest, StartHandsTheIntervalToTheTimerAndCloses) {
  struct Case {
    const char* hours;
    const char* minutes;
    bool infinity;
    const char* call;
  };
  const Case cases[] = {
      {"0", "0", false, "Start 0 h 0 min once"},
      {"", "", true, "Start 0 h 0 min repeating"},
      {"1", "5", true, "Start 1 h 5 min repeating"},
      {"999", "75", false, "Start 595 h 59 min once"},
      {"120", "", true, "Start 120 h 0 min repeating"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    m_folder.Write(TimerFields(c.infinity, c.infinity, false));
    CRecordingTimer timer;
    TimerDialogPtr dialog = MakeDialog(timer);
    const int result = Run(*dialog, [&](wxDialog& shown) {
      TypeInto(shown, id::kHoursEdit, c.hours);
      TypeInto(shown, id::kMinutesEdit, c.minutes);
      PressButton(shown, id::kStartOrDisable);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(timer.m_calls, std::vector<std::string>{c.call});
    EXPECT_EQ(Status(*dialog), "Started/Disable");
    EXPECT_EQ(Unlocked(*dialog), "none");
  }
}

// Escape and the close box end the dialog without starting anything, and
// Enter's default button is Start.
TEST_F(BackupTimerDialogTest, EscapeClosesWithoutStartingAndStartIsTheDefault) {
  m_folder.Write({});
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(id::kStartOrDisable));
  const int result = Run(*dialog, [&](wxDialog& shown) {
    TypeInto(shown, id::kMinutesEdit, "30");
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(&shown);
    shown.GetEventHandler()->ProcessEvent(key);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(timer.m_calls.empty());
  EXPECT_EQ(Status(*dialog), "Disabled/Start");
}

// A timer that does not start leaves the dialog open as it was: nothing
// reads "Started" and nothing is locked.
TEST_F(BackupTimerDialogTest, AStartThatStartsNothingKeepsTheDialogOpen) {
  m_folder.Write({});
  CRecordingTimer timer;
  timer.m_bRefuse = true;
  TimerDialogPtr dialog = MakeDialog(timer);
  const int result = Run(*dialog, [&](wxDialog& shown) {
    PressButton(shown, id::kStartOrDisable);
    EXPECT_TRUE(shown.IsModal());
    EXPECT_EQ(Status(shown), "Disabled/Start");
    EXPECT_EQ(Unlocked(shown), "all");
    shown.Close();
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(timer.m_calls, std::vector<std::string>{"Start 0 h 0 min once"});
}

// A project whose timer runs: "Started", everything locked. Disable stops
// exactly that timer and unlocks with the rules' states (Shutdown still
// holds its companions), and the dialog stays open to start it again.
TEST_F(BackupTimerDialogTest, DisableStopsTheRunningTimerAndStaysOpen) {
  m_folder.Write(TimerFields("1 0 1"));
  CRecordingTimer timer(/*started=*/true);
  TimerDialogPtr dialog = MakeDialog(timer);
  const int result = Run(*dialog, [&](wxDialog& shown) {
    EXPECT_EQ(Status(shown), "Started/Disable");
    EXPECT_EQ(Unlocked(shown), "none");
    EXPECT_EQ(Boxes(shown), "1 0 1");

    PressButton(shown, id::kStartOrDisable);
    EXPECT_EQ(timer.m_calls, std::vector<std::string>{"Disable"});
    EXPECT_TRUE(shown.IsModal());
    EXPECT_EQ(Status(shown), "Disabled/Start");
    EXPECT_EQ(Boxes(shown), "1 0 1");
    EXPECT_EQ(Unlocked(shown), std::to_string(id::kShutdown) + " " +
                                   std::to_string(id::kFieldsLabel) + " " +
                                   std::to_string(id::kMinutesSpin) + " " +
                                   std::to_string(id::kMinutesEdit) + " " +
                                   std::to_string(id::kHoursSpin) + " " +
                                   std::to_string(id::kHoursEdit));

    ToggleCheckBox(shown, id::kShutdown);
    ToggleCheckBox(shown, id::kInfinity);
    TypeInto(shown, id::kMinutesEdit, "30");
    PressButton(shown, id::kStartOrDisable);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(timer.m_calls, (std::vector<std::string>{
                               "Disable", "Start 0 h 30 min repeating"}));
  EXPECT_EQ(m_folder.Read(), SettingsText(TimerFields("1 1 0")));
}

// A file that refuses every write: each click shows error 50 over the
// dialog and its box goes back to what the file holds; opening with
// Shutdown on says so too and shows the file as it is.
TEST_F(BackupTimerDialogTest, AWriteThatDoesNotLandShowsError50AndTheFile) {
  struct Case {
    const char* stored;
    int box;  // 0: none clicked
    const char* boxes;
  };
  const Case cases[] = {
      {"1 0 0", id::kInfinity, "1 0 0 ni inf"},
      {"1 0 0", id::kNoInterruption, "1 0 0 ni inf"},
      {"0 1 0", id::kShutdown, "0 1 0 ni inf"},
      {"0 1 1", 0, "0 1 1"},  // opening with Shutdown on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " box " + std::to_string(c.box));
    m_folder.Rename("bak" + std::to_string(c.box));
    m_folder.WriteUnwritable(TimerFields(c.stored));
    CRecordingTimer timer;
    TimerDialogPtr dialog = MakeDialog(timer);
    Dialogs().ExpectShown([&](wxDialog& shown) {
      if (c.box != 0) {
        ExpectError50(shown);
        ToggleCheckBox(shown, c.box);
      }
      EXPECT_EQ(Boxes(shown), c.boxes);
      EXPECT_EQ(m_folder.ReadElsewhere(), SettingsText(TimerFields(c.stored)));
      shown.Close();
    });
    // Shown as the dialog comes up, inside its modal loop.
    if (c.box == 0) ExpectError50(*dialog);
    dialog->ShowModal();
  }
}

TEST_F(BackupTimerDialogTest, ControlsCarryTheirHoverTips) {
  m_folder.Write({});
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  const std::pair<int, const char*> tips[] = {
      {id::kNoInterruption,
       "Do not perform \"Timer Backup\" if the previous one has not finished "
       "yet."},
      {id::kInfinity,
       "Infinity Operation until you stop it or close the program."},
      {id::kShutdown, "Shutdown the system after backup."},
      {id::kStartOrDisable, "Start/Disable timer service."},
      {id::kMinutesEdit,
       "Set minute number , 0 --> 59\nIf Minutes = 0 and Hours = 0 time will "
       "be 30 seconds"},
      {id::kHoursEdit,
       "Set Hour number , 0 --> 595\nIf Minutes = 0 and Hours = 0   time "
       "will be 30 seconds"},
  };
  for (const auto& [control, tip] : tips) {
    wxWindow* window = dialog->FindWindow(control);
    EXPECT_EQ(Utf8(window->GetToolTipText()),
              Utf8(CBalloon::WrapTip(window, wxString::FromUTF8(tip))));
  }
}

// The status is written large, from the dialog's own font (so it grows
// with the desktop's), and both of its words fit its box: letters that
// cannot be narrowed as asked grow only as far as their width allows.
TEST_F(BackupTimerDialogTest, StatusIsWrittenLargeAndFitsItsBox) {
  m_folder.Write({});
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  wxWindow* status = dialog->FindWindow(id::kStatus);
  EXPECT_EQ(status->GetFont().GetFaceName(), dialog->GetFont().GetFaceName());
  for (const char* word : {"Started", "Disabled"}) {
    SCOPED_TRACE(word);
    const wxSize large = status->GetTextExtent(word);
    const wxSize normal = dialog->GetTextExtent(word);
    EXPECT_GT(large.y * 2, normal.y * 3);
    EXPECT_LE(large.x, status->GetSize().x);
    EXPECT_LE(large.y, status->GetSize().y);
  }
}

// The fields with their up-down buttons, as GTK draws them: none covers
// another, all lie in the dialog, each field's buttons stand right of it,
// and the label's two words stand over the two fields.
TEST_F(BackupTimerDialogTest, IntervalRowKeepsEveryControlClearOfTheOthers) {
  m_folder.Write({});
  CRecordingTimer timer;
  TimerDialogPtr dialog = MakeDialog(timer);
  const int row[] = {id::kHoursEdit, id::kHoursSpin, id::kMinutesEdit,
                     id::kMinutesSpin};
  const wxRect client(dialog->GetClientSize());
  for (int i = 0; i < 4; ++i) {
    const wxRect rect = dialog->FindWindow(row[i])->GetRect();
    EXPECT_TRUE(client.Contains(rect)) << row[i];
    for (int j = i + 1; j < 4; ++j)
      EXPECT_FALSE(rect.Intersects(dialog->FindWindow(row[j])->GetRect()))
          << row[i] << " and " << row[j];
    if (i > 0) {
      EXPECT_GT(rect.x, dialog->FindWindow(row[i - 1])->GetRect().x) << row[i];
    }
  }
  auto* label =
      wxStaticCast(dialog->FindWindow(id::kFieldsLabel), wxStaticText);
  const std::string text = Utf8(label->GetLabel());
  ASSERT_EQ(text.rfind("Hours ", 0), 0u) << text;
  ASSERT_EQ(text.find("Minutes"), text.size() - 7) << text;
  const wxRect hours = dialog->FindWindow(id::kHoursEdit)->GetRect();
  const wxRect minutes = dialog->FindWindow(id::kMinutesEdit)->GetRect();
  EXPECT_LE(label->GetRect().GetBottom(), hours.y);
  EXPECT_EQ(label->GetRect().x, hours.x);
  const int minutesWordX =
      label->GetRect().x +
      label->GetTextExtent(wxString::FromUTF8(text.substr(0, text.size() - 7)))
          .x;
  EXPECT_GE(minutesWordX, minutes.x);
  EXPECT_LE(minutesWordX, minutes.x + label->GetTextExtent(" ").x);
}

}  // namespace
}  // namespace ostrel::testing
