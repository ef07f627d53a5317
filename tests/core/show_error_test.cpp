/*
 * Checks ShowError against a ScriptedUi that records what it is asked to show. ShowError looks up
 * the exception's error in the table, then either opens a balloon at the exception's control or
 * shows a message box with the row's icon and only an OK button. It returns the balloon and stores
 * it in the exception's m_hBalloon, or null for boxes and unknown numbers. A row's own caption
 * always wins. Only rows without one take the caption set on the exception, or else the caller's
 * argument. Opening a balloon replaces any open one, and closing an older balloon leaves the newer
 * one open.
 */
#include "core/show_error.h"

#include <gtest/gtest.h>

#include "core/error_table.h"
#include "tests/support/scripted_ui.h"

namespace ostrel {
namespace {

using testing::ScriptedUi;
using testing::Shown;
using testing::ShownKind;

class ShowErrorTest : public ::testing::Test {
 protected:
  // Distinct refs that only need to compare; nothing looks inside them.
  int m_window = 0;
  // Only the addresses of these two ints are used, so owner and control differ from each other and
  // from null.
  int m_field = 0;
  WindowRef m_owner = reinterpret_cast<WindowRef>(&m_window);
  WindowRef m_control = reinterpret_cast<WindowRef>(&m_field);
  ScriptedUi m_ui;
};

// Row 25 carries its own caption, so the caller's "ignored" never shows, and the text prints #3 as
// the table has it.
TEST_F(ShowErrorTest, BalloonErrorPointsAtTheControlWithItsTitle) {
  CExcp e(Error::BackupPathOverNetwork, m_control);
  const BalloonRef balloon = ShowError(m_ui, m_owner, e, "ignored");

  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(e.m_hBalloon, balloon);
  EXPECT_EQ(m_ui.OpenBalloon(), balloon);
  ASSERT_EQ(m_ui.Count(), 1u);
  const Shown shown = m_ui.Last();
  EXPECT_EQ(shown.kind, ShownKind::Balloon);
  EXPECT_EQ(shown.caption, "New Project...");
  EXPECT_EQ(shown.text, "Error #3 Backup path can't be over the network!");
  EXPECT_EQ(shown.control, m_control);
  EXPECT_EQ(shown.owner, m_owner);
}

// Which caption a report shows: the exception's own wins over the caller's,
// but only entries without a caption of their own take either.
TEST_F(ShowErrorTest, CaptionChoice) {
  struct Case {
    Error error;
    const char* set;  // SetCaption on the exception; null: not called
    const char* argument;
    ShownKind kind;
    const char* expected;
  };
  const Case cases[] = {
      {Error::MultiSelectionNotAllowed, "Activate Project...", "other",
       ShownKind::MessageBox, "Activate Project..."},
      {Error::MultiSelectionNotAllowed, nullptr, "Activate Project...",
       ShownKind::MessageBox, "Activate Project..."},
      {Error::ForbiddenCharacter, nullptr, "Unacceptable Character ' ; '",
       ShownKind::Balloon, "Unacceptable Character ' ; '"},
      {Error::FilterCharactersOnly, "Unacceptable Character ' # '", "other",
       ShownKind::Balloon, "Unacceptable Character ' # '"},
      {Error::NumberOnly, nullptr, "", ShownKind::Balloon, ""},
      {Error::ProjectPathNotFound, "X", "Y", ShownKind::MessageBox,
       "Backup..."},
      {Error::TitleEmpty, "X", "Y", ShownKind::Balloon, "New Project..."},
  };
  // A new ScriptedUi for each case, so Count is 1 and Last is this case's report.
  for (const Case& c : cases) {
    SCOPED_TRACE(ErrorNumber(c.error));
    ScriptedUi ui;
    CExcp e(c.error, m_control);
    // Precedence, traced: MultiSelectionNotAllowed has no row caption, so a set caption beats
    // "other". Without one the argument is used, even when it is empty. ProjectPathNotFound and
    // TitleEmpty show their row's own caption whatever was set or passed.
    if (c.set != nullptr) e.SetCaption(c.set);
    ShowError(ui, m_owner, e, c.argument);
    ASSERT_EQ(ui.Count(), 1u);
    EXPECT_EQ(ui.Last().kind, c.kind);
    EXPECT_EQ(ui.Last().caption, c.expected);
  }
}

TEST_F(ShowErrorTest, MessageBoxHasTableIconAndOnlyOk) {
  CExcp warning(Error::MultiSelectionNotAllowed);
  // A balloon ref left from earlier must be cleared when a message box is shown, so no one later
  // closes a balloon that is not open.
  warning.m_hBalloon = reinterpret_cast<BalloonRef>(&m_window);  // stale
  EXPECT_EQ(ShowError(m_ui, m_owner, warning, "Activate Project..."), nullptr);
  EXPECT_EQ(warning.m_hBalloon, nullptr);

  CExcp error(Error::BackupFolderDeletedByUser);
  // The empty argument does not matter here: row 10's caption "Backup..." is shown.
  EXPECT_EQ(ShowError(m_ui, m_owner, error, ""), nullptr);

  const auto record = m_ui.Record();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].icon, MessageIcon::Warning);
  EXPECT_EQ(record[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(record[0].owner, m_owner);
  EXPECT_EQ(record[1].icon, MessageIcon::Error);
  EXPECT_EQ(record[1].caption, "Backup...");
  EXPECT_EQ(record[1].text,
            "Error #10\nFatal error The backup folder for this project was "
            "deleted by user!\nTo fix this issue run the program on it's "
            "visual interface and create a backup.");
  // Message boxes never leave a balloon open.
  EXPECT_EQ(m_ui.OpenBalloon(), nullptr);
}

// Numbers just outside each end show nothing at all, yet still clear the stale balloon ref.
TEST_F(ShowErrorTest, NumberOutsideTheTableShowsNothing) {
  for (int number : {kFirstError - 1, kLastError + 1}) {
    CExcp e(static_cast<Error>(number), m_control);
    e.m_hBalloon = reinterpret_cast<BalloonRef>(&m_window);  // stale
    EXPECT_EQ(ShowError(m_ui, m_owner, e, "caption"), nullptr) << number;
    EXPECT_EQ(e.m_hBalloon, nullptr) << number;
  }
  EXPECT_EQ(m_ui.Count(), 0u);
}

// The two refs must differ so that closing the first can be told apart from closing the second.
TEST_F(ShowErrorTest, SecondBalloonReplacesTheFirst) {
  CExcp first(Error::BarAtFilterStart, m_control);
  CExcp second(Error::BarAtFilterEnd, m_control);
  const BalloonRef b1 = ShowError(m_ui, m_owner, first, "");
  const BalloonRef b2 = ShowError(m_ui, m_owner, second, "");

  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b2, nullptr);
  EXPECT_NE(b1, b2);
  EXPECT_EQ(m_ui.OpenBalloon(), b2);
  // Closing a replaced balloon must not close the one now open. Only closing b2 empties
  // OpenBalloon.
  m_ui.CloseBalloonTip(b1);  // the dialog of the first one closing late
  EXPECT_EQ(m_ui.OpenBalloon(), b2);
  m_ui.CloseBalloonTip(b2);
  EXPECT_EQ(m_ui.OpenBalloon(), nullptr);
}

}  // namespace
}  // namespace ostrel
