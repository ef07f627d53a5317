#include "ui/progress_dlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "tests/ui_gui/gui_test_support.h"
#include "ui/gui_thread.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Utf8;

class ProgressDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_owner = new wxFrame(nullptr, wxID_ANY, "Owner");
    m_owner->Show();
    m_dlg = std::make_unique<CProgressDlg>(m_owner);
  }
  void TearDown() override {
    m_dlg.reset();
    m_owner->Destroy();
    PumpFor(20ms);
  }

  template <class T>
  T* Control(int id) {
    return dynamic_cast<T*>(m_dlg->Window()->FindWindow(id));
  }
  std::string Text(int id) {
    return Utf8(Control<wxStaticText>(id)->GetLabelText());
  }
  wxButton* Stop() { return Control<wxButton>(CProgressWindow::kStopId); }
  wxGauge* Bar() { return Control<wxGauge>(CProgressWindow::kBarId); }
  void PressStop() {
    wxCommandEvent press(wxEVT_BUTTON, CProgressWindow::kStopId);
    press.SetEventObject(Stop());
    Stop()->GetEventHandler()->ProcessEvent(press);
  }
  // Runs `work` on a worker while this thread pumps, and joins it.
  void OnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    const bool finished = PumpUntil([&] { return done.load(); });
    if (!finished) SetGuiClosing(true);
    worker.join();
    SetGuiClosing(false);
    ASSERT_TRUE(finished);
  }

  wxFrame* m_owner = nullptr;
  std::unique_ptr<CProgressDlg> m_dlg;
};

ProgressSetup MakeSetup(bool stopAllowed, bool showFile = false) {
  ProgressSetup setup;
  setup.event = "Backing up";
  setup.detail = "Project & Co";
  setup.stopButton = "Stop Hot";
  setup.stopAllowed = stopAllowed;
  setup.showFile = showFile;
  return setup;
}

TEST_F(ProgressDlgTest, ShowsTheSetupTextsOnceShownFromAWorker) {
  OnWorker([&] { m_dlg->ShowProgress(MakeSetup(true, true)); });
  ASSERT_NE(m_dlg->Window(), nullptr);
  EXPECT_TRUE(m_dlg->Window()->IsShown());
  EXPECT_EQ(Text(CProgressWindow::kEventId), "Backing up");
  EXPECT_EQ(Text(CProgressWindow::kDetailId), "Project & Co");
  // The task bar and the window switcher name the operation.
  EXPECT_EQ(Utf8(m_dlg->Window()->GetTitle()), "Backing up - Project & Co");
  EXPECT_EQ(Utf8(Stop()->GetLabelText()), "Stop Hot");
  EXPECT_TRUE(Stop()->IsEnabled());
  EXPECT_TRUE(Control<wxStaticText>(CProgressWindow::kFileId)->IsShown());
  // The event text is the large one (a 30 px font).
  const int eventHeight =
      Control<wxStaticText>(CProgressWindow::kEventId)->GetCharHeight();
  const int detailHeight =
      Control<wxStaticText>(CProgressWindow::kDetailId)->GetCharHeight();
  EXPECT_GE(eventHeight, 20);
  EXPECT_GT(eventHeight * 2, detailHeight * 3);
  m_dlg->CloseProgress();
}

TEST_F(ProgressDlgTest,
       WithoutStopAllowedTheButtonWaitsDisabledAndIgnoresPresses) {
  bool stopped = false;
  ProgressSetup setup = MakeSetup(false);
  setup.onStop = [&] { stopped = true; };
  m_dlg->ShowProgress(setup);
  EXPECT_EQ(Utf8(Stop()->GetLabelText()), "Please wait...");
  EXPECT_FALSE(Stop()->IsEnabled());
  EXPECT_FALSE(Control<wxStaticText>(CProgressWindow::kFileId)->IsShown());
  PressStop();
  EXPECT_FALSE(stopped);
  EXPECT_FALSE(m_dlg->StopRequested());
  m_dlg->CloseProgress();
}

TEST_F(ProgressDlgTest, StopRunsOnStopOnceThenRaisesTheFlag) {
  int onStopCalls = 0;
  bool flagAtOnStop = true;
  ProgressSetup setup = MakeSetup(true);
  setup.onStop = [&] {
    ++onStopCalls;
    flagAtOnStop = m_dlg->StopRequested();
  };
  m_dlg->ShowProgress(setup);
  PumpFor(150ms);
  PressStop();
  EXPECT_EQ(onStopCalls, 1);
  EXPECT_FALSE(flagAtOnStop) << "onStop must run before the flag rises";
  EXPECT_TRUE(m_dlg->StopRequested());
  EXPECT_EQ(Utf8(Stop()->GetLabelText()), "Stopping");
  EXPECT_FALSE(Stop()->IsEnabled());
  PressStop();
  EXPECT_EQ(onStopCalls, 1);

  // Close resets the flag; the next show starts afresh.
  m_dlg->CloseProgress();
  EXPECT_FALSE(m_dlg->StopRequested());
  m_dlg->ShowProgress(setup);
  EXPECT_EQ(Utf8(Stop()->GetLabelText()), "Stop Hot");
  EXPECT_TRUE(Stop()->IsEnabled());
  PressStop();
  EXPECT_EQ(onStopCalls, 2);
  m_dlg->CloseProgress();
}

// While shown, the owner's controls and menu bar take no input, but the
// owner itself stays enabled (its close box must reach it) and windows it
// owns keep working. The close enables again exactly what the show
// disabled: a control disabled before stays so, and one destroyed
// meanwhile is passed over.
TEST_F(ProgressDlgTest, OwnerContentIsDisabledWhileShownAndEnabledAfterClose) {
  auto* panel = new wxPanel(m_owner);
  auto* button = new wxButton(panel, wxID_ANY, "Go");
  auto* offBefore = new wxButton(m_owner, wxID_ANY, "Off");
  offBefore->Disable();
  auto* goesAway = new wxButton(m_owner, wxID_ANY, "Gone");
  auto* menuBar = new wxMenuBar;
  menuBar->Append(new wxMenu, "File");
  m_owner->SetMenuBar(menuBar);
  auto* owned = new wxDialog(m_owner, wxID_ANY, "Owned");
  owned->Show();
  PumpFor(20ms);

  OnWorker([&] { m_dlg->ShowProgress(MakeSetup(true)); });
  EXPECT_TRUE(m_dlg->Window()->IsShown());
  EXPECT_TRUE(m_owner->IsEnabled()) << "the owner would not hear its close";
  EXPECT_FALSE(panel->IsEnabled());
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_FALSE(goesAway->IsEnabled());
  EXPECT_FALSE(static_cast<wxWindow*>(menuBar)->IsEnabled());
  EXPECT_TRUE(owned->IsEnabled());
  EXPECT_TRUE(m_dlg->Window()->IsEnabled());
  EXPECT_TRUE(Stop()->IsEnabled());
  goesAway->Destroy();
  PumpFor(20ms);

  // The worker does not wait for the close.
  OnWorker([&] { m_dlg->CloseProgress(); });
  EXPECT_TRUE(PumpUntil([&] { return panel->IsEnabled(); }, 2s));
  EXPECT_FALSE(m_dlg->Window()->IsShown());
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_TRUE(static_cast<wxWindow*>(menuBar)->IsEnabled());
  EXPECT_FALSE(offBefore->IsEnabled()) << "enabled what it had not disabled";
  // A second close is harmless.
  m_dlg->CloseProgress();
  PumpFor(20ms);
  EXPECT_TRUE(panel->IsEnabled());
  EXPECT_FALSE(offBefore->IsEnabled());
  owned->Destroy();
}

// A show over an owner that another holder disabled whole (a modal box
// elsewhere) changes nothing of that: the owner comes back as it was.
TEST_F(ProgressDlgTest, AnOwnerDisabledWholeIsLeftToItsHolder) {
  auto* button = new wxButton(m_owner, wxID_ANY, "Go");
  m_owner->Disable();
  m_dlg->ShowProgress(MakeSetup(true));
  m_dlg->CloseProgress();
  PumpFor(20ms);
  EXPECT_FALSE(m_owner->IsEnabled());
  m_owner->Enable();
  EXPECT_TRUE(button->IsEnabled());
}

TEST_F(ProgressDlgTest, CloseBeforeShowOnlyResets) {
  auto* button = new wxButton(m_owner, wxID_ANY, "Go");
  m_dlg->CloseProgress();
  PumpFor(20ms);
  EXPECT_EQ(m_dlg->Window(), nullptr);
  EXPECT_TRUE(m_owner->IsEnabled());
  EXPECT_TRUE(button->IsEnabled());
}

TEST_F(ProgressDlgTest, SteppedBarReachesItsRangeAfterRangeSteps) {
  ProgressSetup setup = MakeSetup(true);
  setup.marquee = false;
  setup.range = 3;
  OnWorker([&] {
    m_dlg->ShowProgress(setup);
    m_dlg->StepBar();
    m_dlg->StepBar();
  });
  EXPECT_EQ(Bar()->GetRange(), 3);
  EXPECT_TRUE(PumpUntil([&] { return Bar()->GetValue() == 2; }, 2s));
  OnWorker([&] { m_dlg->StepBar(); });
  EXPECT_TRUE(PumpUntil([&] { return Bar()->GetValue() == 3; }, 2s));
  m_dlg->CloseProgress();

  // The next show starts the bar from nothing.
  setup.range = 5;
  m_dlg->ShowProgress(setup);
  PumpFor(120ms);
  EXPECT_EQ(Bar()->GetRange(), 5);
  EXPECT_EQ(Bar()->GetValue(), 0);
  m_dlg->CloseProgress();
}

TEST_F(ProgressDlgTest, ThousandsOfFileLinesQueueNoEventsAndTheLastOneShows) {
  m_dlg->ShowProgress(MakeSetup(true, true));
  PumpFor(50ms);
  std::thread worker([&] {
    for (int i = 0; i < 10000; ++i) {
      m_dlg->SetFileLine("/project/src/file" + std::to_string(i) + ".cpp");
    }
  });
  worker.join();
  // Nothing was queued for the GUI thread by the whole stream.
  EXPECT_FALSE(wxTheApp->HasPendingEvents());
  EXPECT_TRUE(PumpUntil(
      [&] {
        return Text(CProgressWindow::kFileId) == "/project/src/file9999.cpp";
      },
      2s));
  m_dlg->CloseProgress();
}

// A large file copying on a worker, slowed to the test's pace: while it runs
// the file line shows it and how far it has got, whatever names the walk
// queues meanwhile (an empty one ends each folder), and once it ends the
// line goes back to the latest name.
TEST_F(ProgressDlgTest, FileLineShowsALargeCopyGrowingUntilItEnds) {
  constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
  const std::uint64_t total = (std::uint64_t(1) << 30) * 21 / 10;
  m_dlg->ShowProgress(MakeSetup(true, true));
  const auto fileLine = [&] { return Text(CProgressWindow::kFileId); };
  // It has run a while by the time the window looks.
  auto amount = std::make_shared<CFileAmount>("big.iso", total,
                                              CFileAmount::Clock::now() - 2s);
  std::thread copy([&] {
    m_dlg->SetFileLine("small.txt");
    m_dlg->SetLargeFile(amount);
    amount->Add(412 * kMiB);
    m_dlg->SetFileLine("next.txt");
    m_dlg->SetFileLine("");
  });
  copy.join();
  EXPECT_TRUE(PumpUntil(
      [&] { return fileLine() == "big.iso  412 MB of 2.1 GB (19%)"; }, 2s))
      << fileLine();
  // The worker adds bytes and tells nobody; the window samples them.
  std::thread more([&] { amount->Add(712 * kMiB); });
  more.join();
  EXPECT_FALSE(wxTheApp->HasPendingEvents());
  EXPECT_TRUE(PumpUntil(
      [&] { return fileLine() == "big.iso  1.1 GB of 2.1 GB (52%)"; }, 2s))
      << fileLine();
  std::thread end([&] {
    amount->End();
    m_dlg->SetFileLine("after.txt");
  });
  end.join();
  EXPECT_TRUE(PumpUntil([&] { return fileLine() == "after.txt"; }, 2s))
      << fileLine();
  m_dlg->CloseProgress();
}

}  // namespace
}  // namespace ostrel
