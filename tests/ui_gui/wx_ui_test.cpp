/*
 * Tests WxUi, the wxWidgets side of message boxes, error boxes, shell opening, balloon tips and
 * project dialogs. Each modal box is caught by the Dialogs() hook, which answers it with a preset
 * id and runs a check on it. The fixture gives every test an owner frame with two text fields as
 * balloon anchors. Teardown dismisses any balloon left showing and checks that every expected
 * dialog came. Worker-thread tests pump the GUI loop until the worker is done; if it never
 * finishes, they set the GUI closing so the worker returns and can be joined.
 */
#include "ui/wx_ui.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <atomic>
#include <thread>

#include "core/error_table.h"
#include "core/excp.h"
#include "core/show_error.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_tree.h"
#include "tests/ui_gui/gui_test_support.h"
#include "ui/error_balloon.h"
#include "ui/gui_thread.h"
#include "ui/window_ref.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::Dialogs;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Utf8;

// What the hook saw of a message box.
struct SeenBox {
  std::string text;
  std::string caption;
  // The full message-dialog style bits; the tests mask out the icon part and the button part
  // separately.
  long style = 0;
  wxWindow* parent = nullptr;
};

class WxUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed positions for the frame and for both fields, so each field gives a balloon its own
    // known corner.
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80),
                          wxSize(500, 300));
    m_field =
        new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(40, 60), wxSize(200, -1));
    m_other = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(40, 160),
                             wxSize(200, -1));
    // Shown and pumped so that later screen-position checks read real, laid-out coordinates.
    m_frame->Show();
    PumpFor(150ms);
  }
  void TearDown() override {
    // Closes a balloon left over by a test, so that Current() starts empty in the next one.
    if (CErrorBalloon* showing = CErrorBalloon::Current())
      CErrorBalloon::Dismiss(showing->Token());
    // Pending counts the expectations no dialog has taken; a nonzero count means a box the test
    // waited for never appeared.
    EXPECT_EQ(Dialogs().Pending(), 0u) << "an expected dialog never came";
    Dialogs().Clear();
    m_frame->Destroy();
    PumpFor(20ms);
  }

  // The next message box is answered with `id`; what it showed lands in
  // `seen`.
  void ExpectBox(int id, SeenBox& seen) {
    // The check captures `seen` by reference, so the box must appear while the caller's `seen`
    // still lives. Every caller shows the box synchronously right after this call.
    Dialogs().Expect(id, [&seen](wxDialog& dialog) {
      auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
      // A failed ASSERT inside the lambda only leaves the lambda; the empty fields in `seen` then
      // fail the caller's checks.
      ASSERT_NE(box, nullptr) << "not a message box";
      seen.text = Utf8(box->GetMessage());
      seen.caption = Utf8(box->GetCaption());
      seen.style = box->GetMessageDialogStyle();
      seen.parent = dialog.GetParent();
    });
  }

  WxUi m_ui;
  wxFrame* m_frame = nullptr;
  wxTextCtrl* m_field = nullptr;
  wxTextCtrl* m_other = nullptr;
};

TEST_F(WxUiTest, MessageBoxesShowCaptionIconButtonsAndMapTheAnswer) {
  struct Case {
    MessageIcon icon;
    MessageButtons buttons;
    int reply;
    long iconStyle;
    long buttonStyle;
    Answer answer;
  } cases[] = {
      {MessageIcon::Error, MessageButtons::Ok, wxID_OK, wxICON_ERROR, wxOK,
       Answer::Ok},
      {MessageIcon::Warning, MessageButtons::YesNo, wxID_YES, wxICON_WARNING,
       wxYES_NO, Answer::Yes},
      {MessageIcon::Question, MessageButtons::YesNo, wxID_NO, wxICON_QUESTION,
       wxYES_NO, Answer::No},
      {MessageIcon::Information, MessageButtons::OkCancel, wxID_CANCEL,
       wxICON_INFORMATION, wxOK | wxCANCEL, Answer::Cancel},
      // A Yes/No box closed without an answer is a No.
      {MessageIcon::Question, MessageButtons::YesNo, wxID_CANCEL,
       wxICON_QUESTION, wxYES_NO, Answer::No},
      // A question whose Yes deletes: No is the button Enter presses.
      {MessageIcon::Warning, MessageButtons::YesNoDefaultNo, wxID_YES,
       wxICON_WARNING, wxYES_NO | wxNO_DEFAULT, Answer::Yes},
      {MessageIcon::Warning, MessageButtons::YesNoDefaultNo, wxID_CANCEL,
       wxICON_WARNING, wxYES_NO | wxNO_DEFAULT, Answer::No},
  };
  for (const Case& c : cases) {
    // Shows which reply id failed, because every case shows the same text and caption.
    SCOPED_TRACE(c.reply);
    SeenBox seen;
    ExpectBox(c.reply, seen);
    const Answer answer =
        m_ui.MessageBox(ToRef(m_frame), "Error #7 Project path not found!",
                        "Backup...", c.icon, c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(seen.text, "Error #7 Project path not found!");
    EXPECT_EQ(seen.caption, "Backup...");
    const long icons =
        wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION;
    // For example, the YesNoDefaultNo case must give wxICON_WARNING under the icon mask and
    // wxYES_NO | wxNO_DEFAULT under the button mask.
    EXPECT_EQ(seen.style & icons, c.iconStyle);
    EXPECT_EQ(seen.style & (wxOK | wxCANCEL | wxYES_NO | wxNO_DEFAULT),
              c.buttonStyle);
    EXPECT_EQ(seen.parent, m_frame);
  }
}

// The icon the error table gives an error is drawn in its box, not only
// asked for: a box without a picture of its own reads as a plain notice.
TEST_F(WxUiTest, ErrorBoxesDrawTheirTablesIcon) {
  const struct {
    Error error;
    long iconStyle;
  } cases[] = {
      {Error::ProjectPathNotFound, wxICON_ERROR},
      {Error::StoppedByUser, wxICON_WARNING},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.error));
    long style = 0;
    wxSize picture;
    Dialogs().Expect(wxID_OK, [&](wxDialog& dialog) {
      auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
      ASSERT_NE(box, nullptr) << "not a message box";
      style = box->GetMessageDialogStyle();
      // Looks for a child static bitmap holding a valid image and keeps its size; if none is
      // found, the size stays 0×0 and the checks below fail.
      for (wxWindow* child : dialog.GetChildren()) {
        auto* bitmap = dynamic_cast<wxStaticBitmap*>(child);
        if (bitmap != nullptr && bitmap->GetBitmap().IsOk())
          picture = bitmap->GetBitmap().GetSize();
      }
    });
    CExcp e(c.error);
    // Passes empty extra text, so the box shows only what the error table holds for the error.
    ShowError(m_ui, ToRef(m_frame), e, "");
    const long icons =
        wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION;
    EXPECT_EQ(style & icons, c.iconStyle);
    EXPECT_GE(picture.GetWidth(), 16) << "the box draws no icon";
    EXPECT_GE(picture.GetHeight(), 16) << "the box draws no icon";
  }
}

// Explore and View Report on a desktop that cannot open the path: an error
// box names the path and says why, rather than nothing happening.
TEST_F(WxUiTest, APathTheDesktopDidNotOpenIsSaid) {
  const struct {
    const char* script;  // the stand-in xdg-open; null: none on PATH
    const char* why;
  } cases[] = {
      {nullptr, "xdg-open could not be started: is xdg-utils installed?"},
      {"#!/bin/sh\nexit 3\n", "xdg-open found no program to open it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::TempTree tree;
    if (c.script != nullptr) {
      tree.Write("bin/xdg-open", c.script);
      // The script must be executable for the shell lookup to find and run it.
      ASSERT_EQ(chmod(tree.Path("bin/xdg-open").c_str(), 0755), 0);
    }
    // PATH is restored when this iteration ends, so later cases and tests see the usual PATH.
    const testing::ScopedEnv path("PATH", tree.Path("bin"));
    SeenBox seen;
    ExpectBox(wxID_OK, seen);
    m_ui.OpenWithShell("/home/ann/My Project/", ShellVerb::Explore);
    EXPECT_EQ(seen.caption, "Open...");
    // The expected text is built from the error line, the path on its own line, and the reason for
    // the case.
    EXPECT_EQ(seen.text,
              std::string("Error #51 The folder or file could not be "
                          "opened:\n/home/ann/My Project/\n") +
                  c.why);
    EXPECT_EQ(seen.style & (wxICON_ERROR | wxICON_WARNING), wxICON_ERROR);
  }
}

TEST_F(WxUiTest, MessageBoxFromAWorkerIsShownOnTheGuiThread) {
  SeenBox seen;
  bool onGui = false;
  // Records whether the hook runs on the main thread, which shows that the worker's call was
  // passed on to the GUI.
  Dialogs().Expect(wxID_YES, [&](wxDialog& dialog) {
    onGui = wxIsMainThread();
    seen.caption = Utf8(dialog.GetTitle());
  });
  std::atomic<bool> done{false};
  Answer answer = Answer::Cancel;
  std::thread worker([&] {
    answer = m_ui.MessageBox(ToRef(m_frame), "Überschreiben?", "Restore",
                             MessageIcon::Question, MessageButtons::YesNo);
    done = true;
  });
  const bool finished = PumpUntil([&] { return done.load(); });
  // If the pump times out, closing the GUI lets the waiting MessageBox return so that join does
  // not hang. The flag is then cleared for later tests.
  if (!finished) SetGuiClosing(true);
  worker.join();
  SetGuiClosing(false);
  ASSERT_TRUE(finished);
  EXPECT_EQ(answer, Answer::Yes);
  EXPECT_TRUE(onGui);
  EXPECT_EQ(seen.caption, "Restore");
}

TEST_F(WxUiTest, WhenTheGuiIsGoneAWorkerGetsTheSafeAnswer) {
  SetGuiClosing(true);
  // The starting values differ from the expected ones, so a MessageBox that returned nothing
  // useful would fail the checks.
  Answer yesNo = Answer::Yes;
  Answer okCancel = Answer::Ok;
  std::thread worker([&] {
    yesNo = m_ui.MessageBox(nullptr, "Delete?", "Deleting...",
                            MessageIcon::Question, MessageButtons::YesNo);
    okCancel = m_ui.MessageBox(nullptr, "Go on?", "Move", MessageIcon::Warning,
                               MessageButtons::OkCancel);
  });
  worker.join();
  SetGuiClosing(false);
  EXPECT_EQ(yesNo, Answer::No);
  EXPECT_EQ(okCancel, Answer::Cancel);
  // No expectation is registered, so if either box had been queued and shown here, the hook would
  // fail the test.
  PumpFor(20ms);  // the queued boxes must not show (the hook would fail)
}

TEST_F(WxUiTest, BalloonSitsTenRightFifteenBelowTheControlCorner) {
  BalloonRef ref =
      m_ui.ShowBalloonTip(ToRef(m_field), ToRef(m_frame), "New Project...",
                          "Error #2 Project path dosen't exist! ");
  ASSERT_NE(ref, nullptr);
  CErrorBalloon* balloon = CErrorBalloon::Current();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->IsShown());
  // The balloon's corner must sit at the field's screen corner plus (10, 15).
  EXPECT_EQ(balloon->GetScreenPosition(),
            m_field->GetScreenPosition() + wxPoint(10, 15));
  m_ui.CloseBalloonTip(ref);
  EXPECT_EQ(CErrorBalloon::Current(), nullptr);
}

TEST_F(WxUiTest, LongBalloonTextWrapsWithinFourHundredPixels) {
  const std::string text(600, 'w');
  std::string words;
  // Sixty repeats of a 26-character phrase give 1,560 characters. Limiting the width to 400 pixels
  // forces the text onto several lines, which the height check confirms.
  for (int i = 0; i < 60; ++i) words += "Backup path can't be over ";
  m_ui.ShowBalloonTip(ToRef(m_field), ToRef(m_frame), "New Project...", words);
  ASSERT_NE(CErrorBalloon::Current(), nullptr);
  EXPECT_LE(CErrorBalloon::Current()->GetSize().x, 400);
  EXPECT_GT(CErrorBalloon::Current()->GetSize().y, 60);  // several lines
}

TEST_F(WxUiTest, OnlyOneBalloonAtATimeAndStaleClosesAreIgnored) {
  BalloonRef first = m_ui.ShowBalloonTip(ToRef(m_field), ToRef(m_frame),
                                         "Backup Exclusion...", "Error #14");
  wxWeakRef<CErrorBalloon> firstWindow = CErrorBalloon::Current();
  // Showing a second balloon replaces the first one. The weak ref turns null once the first
  // balloon's deferred destruction has run.
  BalloonRef second = m_ui.ShowBalloonTip(ToRef(m_other), ToRef(m_frame),
                                          "Backup Exclusion...", "Error #15");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(CErrorBalloon::Current(), firstWindow.get());
  PumpFor(20ms);  // let the deferred destruction run
  EXPECT_EQ(firstWindow.get(), nullptr) << "the first balloon still exists";
  EXPECT_EQ(CErrorBalloon::Current()->GetScreenPosition(),
            m_other->GetScreenPosition() + wxPoint(10, 15));

  // The first ref no longer matches the current balloon, and a null ref matches nothing, so
  // neither call closes the second balloon.
  m_ui.CloseBalloonTip(first);  // stale: the second one stays
  m_ui.CloseBalloonTip(nullptr);
  EXPECT_NE(CErrorBalloon::Current(), nullptr);
  m_ui.CloseBalloonTip(second);
  EXPECT_EQ(CErrorBalloon::Current(), nullptr);
}

TEST_F(WxUiTest, BalloonFromAWorkerAndWithoutAControl) {
  BalloonRef ref = nullptr;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // With no control given, the balloon anchors at the owner frame's corner, again offset by (10,
    // 15).
    ref = m_ui.ShowBalloonTip(nullptr, ToRef(m_frame), "Title", "Text");
    done = true;
  });
  const bool finished = PumpUntil([&] { return done.load(); });
  if (!finished) SetGuiClosing(true);
  worker.join();
  SetGuiClosing(false);
  ASSERT_TRUE(finished);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(CErrorBalloon::Current()->GetScreenPosition(),
            m_frame->GetScreenPosition() + wxPoint(10, 15));
}

// Only a main window runs the project dialogs: without one a command that
// asks for one goes on as if it had been cancelled.
TEST_F(WxUiTest, ProjectDialogsNeedAMainWindow) {
  // m_frame is a plain wxFrame rather than a main window, so the dialog never runs and the call
  // reports false.
  EXPECT_FALSE(m_ui.RunProjectDialog(ToRef(m_frame), ProjectDialog::Restore,
                                     ProjectDialogTarget{}));
}

}  // namespace
}  // namespace ostrel
