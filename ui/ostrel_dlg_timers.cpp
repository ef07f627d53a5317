// The main window's backup timers: the scheduler that fires them, the runs
// it starts on threads of their own, their window, and the close that
// consults them.
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/notifmsg.h>

#include <algorithm>
#include <ctime>

#include "core/error_table.h"
#include "schedule/backup_scheduler.h"
#include "schedule/thread_backup_runner.h"
#include "ui/backup_timer_dialog.h"
#include "ui/gui_thread.h"
#include "ui/main_menus.h"
#include "ui/ostrel_dlg.h"
#include "ui/timers_window.h"
#include "ui/window_ref.h"

namespace ostrel {
namespace {

constexpr char kTimerProtectionCaption[] = "Backup Timer Protection...";
constexpr char kTimerRunsText[] =
    "At least one Timer Backup is Backing up now, you can't close the "
    "program Please wait?";
constexpr char kTimersStopText[] =
    "At least one Timer Backup is still running, if you close the program "
    "Backup Timer will stop.\nDo you want to continue?";

// A timed backup's progress, used from the run's thread, kept by the window:
// the window made on the GUI thread is destroyed there too, once the run has
// let it go.
class CRunProgress : public Progress {
 public:
  CRunProgress(CProgressDlg& dialog, std::function<void()> release)
      : m_dialog(dialog), m_release(std::move(release)) {}
  ~CRunProgress() override { m_release(); }

  void ShowProgress(const ProgressSetup& setup) override {
    m_dialog.ShowProgress(setup);
  }
  void SetFileLine(const std::string& path) override {
    m_dialog.SetFileLine(path);
  }
  void SetLargeFile(std::shared_ptr<const CFileAmount> amount) override {
    m_dialog.SetLargeFile(std::move(amount));
  }
  void StepBar() override { m_dialog.StepBar(); }
  bool StopRequested() const override { return m_dialog.StopRequested(); }
  void CloseProgress() override { m_dialog.CloseProgress(); }

 private:
  CProgressDlg& m_dialog;
  std::function<void()> m_release;
};

// Later on the GUI thread, never at once: a run's end must not come back
// inside the call that started it.
void PostLater(std::function<void()> call) {
  if (wxTheApp != nullptr) wxTheApp->CallAfter(std::move(call));
}

// The active project's timer, as the Backup Timer dialog sees it: found by
// the project's title, whatever its number.
class CActiveProjectTimer : public CProjectTimerControl {
 public:
  CActiveProjectTimer(CBackupScheduler& scheduler, std::string title)
      : m_scheduler(scheduler), m_title(std::move(title)) {}

  bool IsStarted() const override { return m_scheduler.HasTimer(m_title); }
  bool Start(int hours, int minutes, bool repeating) override {
    return m_scheduler.Start(m_title, hours, minutes, repeating,
                             CBackupScheduler::Clock::now());
  }
  void Disable() override { m_scheduler.Stop(m_title); }

 private:
  CBackupScheduler& m_scheduler;
  std::string m_title;
};

CTimersWindow::RowTexts Texts(const TimerRow& row) {
  return {row.number, row.title, row.timer, row.setAt, row.events, row.status};
}

}  // namespace

void COstrelDlg::InitTimers() {
  auto makeProgress = [this]() -> std::unique_ptr<Progress> {
    auto& dialog =
        m_timerProgress.emplace_back(std::make_unique<CProgressDlg>(nullptr));
    CProgressDlg* made = dialog.get();
    if (m_timerProgressObserver) made->SetShowObserver(m_timerProgressObserver);
    return std::make_unique<CRunProgress>(*made, [this, made, alive = m_alive] {
      PostLater([this, made, alive] {
        if (!*alive) return;
        std::erase_if(m_timerProgress,
                      [made](const auto& held) { return held.get() == made; });
      });
    });
  };
  m_timerRunner = std::make_unique<CThreadBackupRunner>(
      m_ui, std::move(makeProgress), PostLater);
  m_scheduler = std::make_unique<CBackupScheduler>(
      m_model.m_strIniPath, *m_timerRunner, [] { return std::time(nullptr); });
  m_scheduler->SetObserver(this);
  m_timersWindow =
      new CTimersWindow({.rows =
                             [this] {
                               std::vector<CTimersWindow::RowTexts> rows;
                               for (const TimerRow& row : m_scheduler->Rows())
                                 rows.push_back(Texts(row));
                               return rows;
                             },
                         .stopRows =
                             [this](const std::vector<int>& rows) {
                               m_scheduler->StopRows(rows);
                             },
                         .stopAll = [this] { m_scheduler->StopAll(); }});
  m_timersTick.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimersTick(); });
}

void COstrelDlg::OnTimersTick() {
  m_scheduler->Tick(CBackupScheduler::Clock::now());
  ScheduleTimersTick();
}

// The wx timer waits for the next firing only; with no timer it rests.
void COstrelDlg::ScheduleTimersTick() {
  const auto next = m_scheduler->NextFiring();
  if (!next) {
    m_timersTick.Stop();
    return;
  }
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
      *next - CBackupScheduler::Clock::now());
  m_timersTick.StartOnce(
      static_cast<int>(std::clamp<long long>(wait.count() + 1, 1, 60'000)));
}

void COstrelDlg::RowsChanged() {
  if (m_timersWindow != nullptr) m_timersWindow->ShowRows();
  ScheduleTimersTick();
}

void COstrelDlg::ShutdownFailed(const std::string& title) {
  m_ui.MessageBox(
      ToRef(this),
      "The computer could not be shut down after the timed backup of \"" +
          title + "\".",
      kTimerProtectionCaption, MessageIcon::Warning, MessageButtons::Ok);
}

// The driver's box says it too, but over a window hidden in the
// notification area it may wait unseen for hours: the desktop's own
// notification reaches the person wherever they are.
void COstrelDlg::RunFailed(const std::string& title, int status) {
  std::string text = "The timed backup of \"" + title + "\" failed";
  const ErrorInfo* error =
      status > 0 ? FindError(static_cast<Error>(status)) : nullptr;
  text += error != nullptr ? std::string(":\n") + error->text : ".";
  wxNotificationMessage notice("Ostrel", wxString::FromUTF8(text), this,
                               wxICON_ERROR);
  notice.Show(wxNotificationMessage::Timeout_Never);
}

void COstrelDlg::OpenBackupTimerDialog() {
  const ActiveProject active = m_model.m_active.Project();
  if (!active.IsActive()) return;
  CActiveProjectTimer timer(*m_scheduler, active.m_strTitle);
  CBackupTimerDlg dialog(this, m_ui, active.m_strBackupPath, timer);
  dialog.ShowModal();
}

void COstrelDlg::OnBackupTimers(wxCommandEvent&) { m_timersWindow->Toggle(); }

bool COstrelDlg::TimersAllowClose() {
  if (m_scheduler->AnyRunning()) {
    m_ui.MessageBox(ToRef(this), kTimerRunsText, kTimerProtectionCaption,
                    MessageIcon::Warning, MessageButtons::Ok);
    wxCommandEvent none;
    OnHide(none);
    return false;
  }
  if (m_scheduler->Rows().empty()) return true;
  return m_ui.MessageBox(ToRef(this), kTimersStopText, kTimerProtectionCaption,
                         MessageIcon::Warning,
                         MessageButtons::YesNo) == Answer::Yes;
}

}  // namespace ostrel
