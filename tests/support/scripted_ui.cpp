// Both recorders hold one lock per call and never call out while holding it:
// gtest failures and a run's onStop may take locks of their own.
#include "tests/support/scripted_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace ostrel::testing {
namespace {

// Whether a scripted answer is one of the buttons the box offers. For example, Yes fits YesNo but
// not OkCancel, and MessageBox reports that mismatch as a script error.
bool Fits(ostrel::Answer answer, MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return answer == ostrel::Answer::Ok;
    case MessageButtons::OkCancel:
      return answer == ostrel::Answer::Ok || answer == ostrel::Answer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
      return answer == ostrel::Answer::Yes || answer == ostrel::Answer::No;
  }
  // Reached only for a buttons value outside the listed cases; such a box accepts no answer.
  return false;
}

// What a careful person gives when unsure: never the answer that proceeds.
ostrel::Answer SafeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return ostrel::Answer::Ok;
    case MessageButtons::OkCancel:
      return ostrel::Answer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
      return ostrel::Answer::No;
  }
  // Fallback for a buttons value outside the listed cases.
  return ostrel::Answer::Cancel;
}

// Value-initialises the record so that fields the caller does not set keep the defaults declared
// in Shown; each caller then fills in only the fields its kind uses.
Shown NewShown(ShownKind kind, std::string text, std::string caption) {
  Shown shown{};
  shown.kind = kind;
  shown.text = std::move(text);
  shown.caption = std::move(caption);
  return shown;
}

}  // namespace

// ScriptedUi

void ScriptedUi::Answer(ostrel::Answer answer) {
  std::lock_guard lock(m_mutex);
  // Appended at the back while MessageBox takes from the front, so answers are used in the order
  // they were given.
  m_answers.push_back(answer);
}

void ScriptedUi::Pick(std::optional<std::string> path) {
  std::lock_guard lock(m_mutex);
  m_picks.push_back(std::move(path));
}

void ScriptedUi::Dialog(bool confirm, DialogStore store) {
  std::lock_guard lock(m_mutex);
  m_dialogs.push_back({confirm, std::move(store)});
}

std::vector<Shown> ScriptedUi::Record() const {
  std::lock_guard lock(m_mutex);
  // Returns a copy made under the lock, so the caller can read it while other threads keep
  // recording.
  return m_shown;
}

Shown ScriptedUi::Last() const {
  {
    std::lock_guard lock(m_mutex);
    if (!m_shown.empty()) return m_shown.back();
  }
  // Raised after the lock is released; the empty MessageBox record returned lets the caller's own
  // checks fail instead of reading past the end.
  ADD_FAILURE() << "nothing was shown";
  return NewShown(ShownKind::MessageBox, {}, "");
}

std::size_t ScriptedUi::Count() const {
  std::lock_guard lock(m_mutex);
  return m_shown.size();
}

bool ScriptedUi::ScriptUsed() const {
  std::lock_guard lock(m_mutex);
  // Leftover scripted dialogs also make this false, not only answers and picks.
  return m_answers.empty() && m_picks.empty() && m_dialogs.empty();
}

ostrel::Answer ScriptedUi::MessageBox(WindowRef owner, const std::string& text,
                                      const std::string& caption,
                                      MessageIcon icon,
                                      MessageButtons buttons) {
  std::optional<ostrel::Answer> scripted;
  {
    std::lock_guard lock(m_mutex);
    // The box is recorded before any answer is chosen, so unscripted and mismatched questions
    // still show up in Record and Count.
    Shown shown = NewShown(ShownKind::MessageBox, text, caption);
    shown.icon = icon;
    shown.buttons = buttons;
    shown.owner = owner;
    m_shown.push_back(std::move(shown));
    // A box with only OK asks nothing, so it takes no answer from the script.
    if (buttons == MessageButtons::Ok) return ostrel::Answer::Ok;
    // The script is popped only for boxes that ask. With Yes queued, an Ok box returns Ok and
    // leaves Yes for the next real question.
    if (!m_answers.empty()) {
      scripted = m_answers.front();
      m_answers.pop_front();
    }
  }
  // Failures are reported after the lock is released, as the rule at the top of the file requires.
  if (!scripted) {
    ADD_FAILURE() << "unscripted question [" << caption << "]: " << text;
    return SafeAnswer(buttons);
  }
  // A popped answer that does not fit is still used up. For example, Yes given to an OkCancel box
  // fails the test and returns Cancel.
  if (!Fits(*scripted, buttons)) {
    ADD_FAILURE() << "scripted answer does not fit the buttons of [" << caption
                  << "]: " << text;
    return SafeAnswer(buttons);
  }
  return *scripted;
}

BalloonRef ScriptedUi::ShowBalloonTip(WindowRef control, WindowRef owner,
                                      const std::string& title,
                                      const std::string& text) {
  std::lock_guard lock(m_mutex);
  Shown shown = NewShown(ShownKind::Balloon, text, title);
  // Every balloon is recorded with the Error icon, whatever the caller meant to show.
  shown.icon = MessageIcon::Error;
  shown.owner = owner;
  shown.control = control;
  m_shown.push_back(std::move(shown));
  // A counter gives every balloon its own non-null ref; nothing looks inside.
  m_hOpenBalloon = reinterpret_cast<BalloonRef>(++m_nLastBalloon);
  // A new balloon replaces the open one here without closing it, so only the latest counts as
  // open.
  return m_hOpenBalloon;
}

void ScriptedUi::CloseBalloonTip(BalloonRef balloon) {
  std::lock_guard lock(m_mutex);
  // Closing null, or an older balloon's ref, leaves the open balloon as it is.
  if (balloon != nullptr && balloon == m_hOpenBalloon) m_hOpenBalloon = nullptr;
}

std::optional<std::string> ScriptedUi::PickFolder(
    WindowRef owner, const std::string& prompt,
    const std::string& startFolder) {
  {
    std::lock_guard lock(m_mutex);
    Shown shown = NewShown(ShownKind::FolderPicker, prompt, "");
    shown.owner = owner;
    shown.startFolder = startFolder;
    m_shown.push_back(std::move(shown));
  }
  // NextPick takes the lock itself, so this scope must end first; std::mutex is not recursive.
  return NextPick();
}

std::optional<std::string> ScriptedUi::PickFile(
    WindowRef owner, const FilePickerRequest& request) {
  {
    std::lock_guard lock(m_mutex);
    Shown shown = NewShown(ShownKind::FilePicker, request.title, "");
    shown.owner = owner;
    shown.fileRequest = request;
    m_shown.push_back(std::move(shown));
  }
  return NextPick();
}

// Only recorded; nothing is opened.
void ScriptedUi::OpenWithShell(const std::string& path, ShellVerb verb) {
  std::lock_guard lock(m_mutex);
  Shown shown = NewShown(ShownKind::Shell, path, "");
  shown.verb = verb;
  m_shown.push_back(std::move(shown));
}

bool ScriptedUi::RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                                  const ProjectDialogTarget& target) {
  std::optional<ScriptedDialog> scripted;
  {
    std::lock_guard lock(m_mutex);
    Shown shown =
        NewShown(ShownKind::ProjectDialog, ProjectDialogName(dialog), "");
    shown.owner = owner;
    shown.target = target;
    m_shown.push_back(std::move(shown));
    if (!m_dialogs.empty()) {
      // Moved out of the queue so the store can be called after the lock is released.
      scripted = std::move(m_dialogs.front());
      m_dialogs.pop_front();
    }
  }
  if (!scripted) {
    ADD_FAILURE() << "unscripted project dialog for " << target.backupFolder;
    // An unscripted dialog fails the test and ends as a cancel, so no store runs.
    return false;
  }
  // Runs outside the lock: a store may write files and read the record.
  if (scripted->confirm && scripted->store) scripted->store(target);
  // Returns confirm even when no store was given; a cancelled dialog never runs its store.
  return scripted->confirm;
}

BalloonRef ScriptedUi::OpenBalloon() const {
  std::lock_guard lock(m_mutex);
  return m_hOpenBalloon;
}

// One queue serves both folder and file pickers, in call order.
std::optional<std::string> ScriptedUi::NextPick() {
  {
    std::lock_guard lock(m_mutex);
    if (!m_picks.empty()) {
      std::optional<std::string> pick = std::move(m_picks.front());
      m_picks.pop_front();
      return pick;
    }
  }
  ADD_FAILURE() << "unscripted picker";
  return std::nullopt;
}

// ScriptedProgress

void ScriptedProgress::StopAfterFiles(int files) {
  std::lock_guard lock(m_mutex);
  // Overwrites any earlier scripted press. The count is compared with each run's own file count,
  // not with a running total.
  m_nStopAfter = files;
}

void ScriptedProgress::PressStop() {
  std::function<void()> onStop;
  {
    std::lock_guard lock(m_mutex);
    // The button exists only while a run shows it enabled.
    if (!m_bShowing || !m_setups.back().stopAllowed) return;
    onStop = m_setups.back().onStop;
  }
  if (onStop) onStop();
  // Set only after onStop returns, so StopRequested stays false while the callback runs. It is
  // atomic so a worker can poll it without the lock.
  m_bStop = true;
}

std::vector<ProgressSetup> ScriptedProgress::Setups() const {
  std::lock_guard lock(m_mutex);
  return m_setups;
}

std::vector<std::string> ScriptedProgress::FileLines() const {
  std::lock_guard lock(m_mutex);
  return m_files;
}

int ScriptedProgress::Steps() const {
  std::lock_guard lock(m_mutex);
  return m_nSteps;
}

int ScriptedProgress::Closes() const {
  std::lock_guard lock(m_mutex);
  return m_nCloses;
}

bool ScriptedProgress::Showing() const {
  std::lock_guard lock(m_mutex);
  return m_bShowing;
}

void ScriptedProgress::ShowProgress(const ProgressSetup& setup) {
  bool press = false;
  {
    std::lock_guard lock(m_mutex);
    m_setups.push_back(setup);
    m_bShowing = true;
    // Each run starts with its file count and stop flag cleared, so a press from an earlier run
    // does not carry over.
    m_nRunFiles = 0;
    m_bStop = false;
    // A scripted 0 presses at once, but only in a run that allows Stop; otherwise it stays pending
    // for a later run.
    press = m_nStopAfter == 0 && setup.stopAllowed;
    // Cleared before the press so that it fires only once.
    if (press) m_nStopAfter = -1;
  }
  // Pressed after the lock is released, because PressStop takes the lock itself.
  if (press) PressStop();
}

void ScriptedProgress::SetFileLine(const std::string& path) {
  bool press = false;
  {
    std::lock_guard lock(m_mutex);
    m_files.push_back(path);
    ++m_nRunFiles;
    // Example: after StopAfterFiles(2), the press comes on this run's second line. Lines shown in
    // a run without Stop are counted but never press, and the count restarts at the next
    // ShowProgress.
    press = m_bShowing && m_setups.back().stopAllowed && m_nStopAfter > 0 &&
            m_nRunFiles >= m_nStopAfter;
    if (press) m_nStopAfter = -1;
  }
  if (press) PressStop();
}

void ScriptedProgress::StepBar() {
  std::lock_guard lock(m_mutex);
  ++m_nSteps;
}

// Reads the atomic flag without the lock, so it can be polled while another thread holds the
// mutex.
bool ScriptedProgress::StopRequested() const { return m_bStop; }

void ScriptedProgress::CloseProgress() {
  std::lock_guard lock(m_mutex);
  // Closing also clears the stop flag, so StopRequested is false between runs. m_nStopAfter is
  // left alone, so a press that has not fired stays pending.
  m_bShowing = false;
  m_nRunFiles = 0;
  m_bStop = false;
  ++m_nCloses;
}

}  // namespace ostrel::testing
