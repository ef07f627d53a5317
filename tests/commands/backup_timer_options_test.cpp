// The Backup Timer dialog's options over a real "backupSettings.ini": what
// each click stores at once (the whole file compared, so its layout is
// seen to hold), which boxes may change, a file that refuses the write, and
// what the hours and minutes fields make of what is typed.
#include "commands/backup_timer_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_ui.h"
#include "tests/support/settings_texts.h"
#include "tests/support/timer_settings.h"

namespace ostrel::testing {
namespace {

constexpr char kError50[] =
    "Settings...|Error #50 The settings could not be saved!\nThe folder that "
    "holds them is full, read-only or failing.";

std::string Line(const CBackupTimerOptions& model) {
  const TimerOptions& o = model.Options();
  return TimerLine(o.noInterruption, o.infinity, o.shutdown,
                   model.NoInterruptionEnabled(), model.InfinityEnabled());
}

void Press(CBackupTimerOptions& model, TimerBox box) {
  switch (box) {
    case TimerBox::NoInterruption:
      return model.ToggleNoInterruption();
    case TimerBox::Infinity:
      return model.ToggleInfinity();
    case TimerBox::Shutdown:
      return model.ToggleShutdown();
  }
}

class BackupTimerOptionsTest : public ::testing::Test {
 protected:
  // Made as the dialog makes it, showing its errors through `ui`; not yet
  // opened.
  CBackupTimerOptions Model(Ui& ui) {
    return CBackupTimerOptions({ui, m_owner, m_progress},
                               CProjectSettings(m_folder.Path()));
  }
  CBackupTimerOptions Open() {
    CBackupTimerOptions model = Model(m_ui);
    model.Open();
    return model;
  }

  TimerSettingsFolder m_folder;
  ScriptedUi m_ui;
  ScriptedProgress m_progress;
  const WindowRef m_owner = reinterpret_cast<WindowRef>(0x157);
};

// What the dialog opens with; Shutdown on brings its two companions into
// the file at once, and only when the file does not hold them yet.
TEST_F(BackupTimerOptionsTest, OpensWithTheFileAndShutdownForcesItsCompanions) {
  struct Case {
    const char* stored;
    const char* line;
  };
  const Case cases[] = {
      {"1 0 0", "1 0 0 ni inf"},  // a new project's
      {"0 1 0", "0 1 0 ni inf"},  // repeats that may overlap
      {"0 0 0", "0 0 0 ni inf"}, {"0 1 1", "1 0 1"},  // Shutdown with a repeat
      {"0 0 1", "1 0 1"},                             // Shutdown with overlaps
      {"1 0 1", "1 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    m_folder.Write(TimerFields(c.stored));
    const CBackupTimerOptions model = Open();
    EXPECT_EQ(Line(model), c.line);
    EXPECT_EQ(m_folder.Read(), SettingsText(TimerFields(c.line)));
  }
  EXPECT_EQ(m_ui.Count(), 0u);
}

// Clicks one after another: each lands in the file before the next, with
// the box states the rules give.
TEST_F(BackupTimerOptionsTest, EachClickIsStoredAtOnceWithItsRules) {
  m_folder.Write(TimerFields("1 0 0"));
  CBackupTimerOptions model = Open();
  int index = 0;
  for (const TimerClickStep& step : kTimerClickWalk) {
    SCOPED_TRACE("step " + std::to_string(index++));
    Press(model, step.box);
    EXPECT_EQ(Line(model), step.line);
    EXPECT_EQ(m_folder.Read(), SettingsText(TimerFields(step.line)));
  }
  EXPECT_EQ(m_ui.Count(), 0u);
}

// A write that does not land is never shown as made: error 50 says so, over
// the dialog, and the model reads what the file holds, including a change
// made to it by someone else meanwhile. A failed Infinity click leaves No
// Interruption's box as it was.
TEST_F(BackupTimerOptionsTest, AWriteThatDoesNotLandShowsError50AndTheFile) {
  struct Case {
    const char* name;
    const char* stored;
    std::vector<TimerBox> clicks;
    const char* changedMeanwhile;
    const char* line;
  };
  const Case cases[] = {
      {"No Interruption",
       "1 0 0",
       {TimerBox::NoInterruption},
       "1 0 0",
       "1 0 0 ni inf"},
      {"Infinity on", "1 0 0", {TimerBox::Infinity}, "1 0 0", "1 0 0 ni inf"},
      {"Infinity off", "1 1 0", {TimerBox::Infinity}, "1 1 0", "1 1 0 ni inf"},
      {"Shutdown on", "0 1 0", {TimerBox::Shutdown}, "0 1 0", "0 1 0 ni inf"},
      {"opening with Shutdown on", "0 1 1", {}, "0 1 1", "0 1 1"},
      {"changed meanwhile",
       "1 0 0",
       {TimerBox::NoInterruption},
       "0 1 0",
       "0 1 0 ni inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_folder.Rename(c.name);
    m_folder.WriteUnwritable(TimerFields(c.stored));
    ScriptedUi ui;
    CBackupTimerOptions model = Model(ui);
    m_folder.WriteElsewhere(TimerFields(c.changedMeanwhile));
    model.Open();
    for (TimerBox click : c.clicks) Press(model, click);
    EXPECT_EQ(Line(model), c.line);
    EXPECT_EQ(m_folder.ReadElsewhere(),
              SettingsText(TimerFields(c.changedMeanwhile)));
    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().caption + "|" + ui.Last().text, kError50);
    EXPECT_EQ(ui.Last().owner, m_owner);
  }
}

TEST(BackupTimerFields, TypedTextIsCutBackToTheLimitAndReadAsANumber) {
  struct Case {
    const char* typed;
    int limit;
    const char* shown;
    int value;
  };
  const Case cases[] = {
      {"", 59, "", 0},  // emptied: reads as 0
      {"0", 59, "0", 0},
      {"05", 59, "05", 5},  // kept as typed
      {"59", 59, "59", 59},
      {"60", 59, "59", 59},  // the spin's top step
      {"75", 59, "59", 59},
      {"999", 595, "595", 595},
      {"595", 595, "595", 595},
      {"596", 595, "595", 595},
      {"120", 595, "120", 120},
      {"1x2", 595, "12", 12},  // pasted text keeps its digits
      {"x", 59, "", 0},
      {"-5", 59, "5", 5},
      {"99999999999999999999", 595, "595", 595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CorrectedTimerField(c.typed, c.limit), c.shown);
    EXPECT_EQ(TimerFieldValue(c.typed, c.limit), c.value);
    EXPECT_EQ(TimerFieldValue(c.shown, c.limit), c.value);
  }
}

}  // namespace
}  // namespace ostrel::testing
