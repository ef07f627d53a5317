// The terminal face of the system, for command-line runs without a display.
//
// Messages go to stderr under their caption. Questions are asked y/N when
// stdin is a terminal; otherwise nobody can answer, so they take the safe
// answer (No, Cancel) at once and say so. Pickers read a path typed at a
// terminal and cancel otherwise. Progress is one line rewritten in place on a
// terminal (at most ~20 redraws a second, never wider than the terminal) and
// sparse plain lines in a log; it counts the files named on the file line
// (an empty name clears nothing and counts for nothing). While a large file
// copies, the line shows it, and after a second how far it is; a ticker
// thread redraws the line then, since no other call may come for a while.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/progress.h"
#include "core/ui.h"

namespace ostrel {

class ConsoleUi : public Ui, public Progress {
 public:
  // Streams are parameters so tests can read what was printed; the defaults
  // are the process's own, and whether they are terminals is asked of them.
  ConsoleUi();
  ConsoleUi(std::FILE* input, std::FILE* output, bool inputIsTerminal,
            bool outputIsTerminal);
  ~ConsoleUi() override;
  ConsoleUi(const ConsoleUi&) = delete;
  ConsoleUi& operator=(const ConsoleUi&) = delete;

  // Ui
  Answer MessageBox(WindowRef owner, const std::string& text,
                    const std::string& caption, MessageIcon icon,
                    MessageButtons buttons) override;
  BalloonRef ShowBalloonTip(WindowRef control, WindowRef owner,
                            const std::string& title,
                            const std::string& text) override;
  void CloseBalloonTip(BalloonRef balloon) override;
  std::optional<std::string> PickFolder(
      WindowRef owner, const std::string& prompt,
      const std::string& startFolder) override;
  std::optional<std::string> PickFile(
      WindowRef owner, const FilePickerRequest& request) override;
  void OpenWithShell(const std::string& path, ShellVerb verb) override;
  // A terminal has no configuration dialogs: says so and cancels.
  bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                        const ProjectDialogTarget& target) override;

  // Progress
  void ShowProgress(const ProgressSetup& setup) override;
  void SetFileLine(const std::string& path) override;
  void SetLargeFile(std::shared_ptr<const CFileAmount> amount) override;
  void StepBar() override;
  bool StopRequested() const override;
  void CloseProgress() override;

  // Asks a running operation to stop, as the Stop button would (an
  // interrupt at the terminal lands here).
  void RequestStop();

 private:
  std::optional<std::string> ReadLine();
  void ClearProgressLine();
  void DrawProgressLine(bool force);
  std::size_t LineColumns() const;
  std::string FileText();
  bool LargeFileRunning();
  void Tick();

  std::FILE* m_pInput;
  std::FILE* m_pOutput;
  bool m_bInputIsTerminal;
  bool m_bOutputIsTerminal;

  std::mutex m_mutex;  // one writer of the output at a time
  ProgressSetup m_setup;
  bool m_bShown = false;
  bool m_bLineDrawn = false;
  int m_nStep = 0;
  long m_nFiles = 0;
  std::string m_strFile;
  std::shared_ptr<const CFileAmount> m_largeFile;  // dropped once it ends
  std::thread m_ticker;
  bool m_bTicking = false;  // the ticker runs and will take the lock again
  bool m_bClosing = false;
  std::condition_variable m_tickerWake;
  std::chrono::steady_clock::time_point m_lastDraw;
  std::atomic<bool> m_bStop{false};
};

}  // namespace ostrel
