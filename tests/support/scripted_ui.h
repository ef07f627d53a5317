// A Ui and a Progress for tests: questions are answered from a script, and
// everything shown is recorded, so tests assert texts, captions and icons
// exactly. A question the script does not answer fails the test and gets the
// safe answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/ui.h"

namespace ostrel::testing {

enum class ShownKind {
  MessageBox,
  Balloon,
  FolderPicker,
  FilePicker,
  Shell,
  ProjectDialog
};

struct Shown {
  ShownKind kind;
  std::string text;     // box or balloon text; picker prompt; shell path;
                        // "Backup Format" or "Backup Exclusion"
  std::string caption;  // box caption or balloon title
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  WindowRef owner = nullptr;
  WindowRef control = nullptr;
  std::string startFolder;           // folder pickers only
  FilePickerRequest fileRequest;     // file pickers only
  ShellVerb verb = ShellVerb::Open;  // shell requests only
  ProjectDialogTarget target;        // project dialogs only
};

// What a scripted project dialog does when it is confirmed: store what the
// real dialog's OK would store for that project.
using DialogStore = std::function<void(const ProjectDialogTarget&)>;

class ScriptedUi : public Ui {
 public:
  // The answers to the next questions (boxes with more than an OK button),
  // in order.
  void Answer(ostrel::Answer answer);
  // What the next pickers return; nullopt is a cancel.
  void Pick(std::optional<std::string> path);
  // How the next project dialogs end, in order: confirmed (running `store`
  // first) or cancelled.
  void Dialog(bool confirm, DialogStore store = {});

  std::vector<Shown> Record() const;
  // The last thing shown; fails the test when nothing was.
  Shown Last() const;
  std::size_t Count() const;
  // Whether every scripted answer and pick was used.
  bool ScriptUsed() const;

  ostrel::Answer MessageBox(WindowRef owner, const std::string& text,
                            const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) override;
  BalloonRef ShowBalloonTip(WindowRef control, WindowRef owner,
                            const std::string& title,
                            const std::string& text) override;
  void CloseBalloonTip(BalloonRef balloon) override;
  std::optional<std::string> PickFolder(WindowRef owner,
                                        const std::string& prompt,
                                        const std::string& startFolder) override;
  std::optional<std::string> PickFile(
      WindowRef owner, const FilePickerRequest& request) override;
  void OpenWithShell(const std::string& path, ShellVerb verb) override;
  bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                        const ProjectDialogTarget& target) override;

  // The balloon that shows now, or null (one at a time, like the window's).
  BalloonRef OpenBalloon() const;

 private:
  std::optional<std::string> NextPick();

  mutable std::mutex m_mutex;
  std::deque<ostrel::Answer> m_answers;
  std::deque<std::optional<std::string>> m_picks;
  struct ScriptedDialog {
    bool confirm;
    DialogStore store;
  };
  std::deque<ScriptedDialog> m_dialogs;
  std::vector<Shown> m_shown;
  std::uintptr_t m_nLastBalloon = 0;
  BalloonRef m_hOpenBalloon = nullptr;
};

// Records what an operation showed as progress; can press Stop after a given
// number of files, to test stopping at a known point.
class ScriptedProgress : public Progress {
 public:
  // Stop is pressed once, when the n-th file of a run shows (0: as soon as a
  // run shows). Like the real button, it cannot be pressed while a run does
  // not allow it; the press then waits for a run that does.
  void StopAfterFiles(int files);
  void PressStop();

  std::vector<ProgressSetup> Setups() const;
  std::vector<std::string> FileLines() const;
  int Steps() const;
  int Closes() const;
  bool Showing() const;

  void ShowProgress(const ProgressSetup& setup) override;
  void SetFileLine(const std::string& path) override;
  void StepBar() override;
  bool StopRequested() const override;
  void CloseProgress() override;

 private:
  mutable std::mutex m_mutex;
  std::vector<ProgressSetup> m_setups;
  std::vector<std::string> m_files;
  int m_nStopAfter = -1;  // -1: no press scripted
  int m_nRunFiles = 0;    // file lines since this run's ShowProgress
  int m_nSteps = 0;
  int m_nCloses = 0;
  bool m_bShowing = false;
  std::atomic<bool> m_bStop{false};
};

}  // namespace ostrel::testing
