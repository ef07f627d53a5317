// The person at the other end of an operation.
//
// Operations never show anything themselves: every message box, question,
// error balloon, picker and shell request goes through a Ui. The window
// (WxUi), the terminal (ConsoleUi) and the tests (ScriptedUi) answer it.
// Every call may come from a worker thread; an implementation that needs its
// own thread marshals the call there and returns the person's answer.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

// Names a window or control to a Ui without the layers below ui/ knowing what
// it is. Only the Ui that handed one out ever looks inside. Null means none.
struct UiWindowTag;
using WindowRef = UiWindowTag*;

// Names a shown error balloon, so its dialog can close it later. Null: none.
struct UiBalloonTag;
using BalloonRef = UiBalloonTag*;

enum class MessageIcon { None, Error, Warning, Information, Question };
// YesNoDefaultNo is a Yes/No box whose default button (the one Enter
// presses) is No: the form of every question whose Yes deletes something.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

// A file-open or file-save dialog. The filter uses the "description|pattern||"
// form of the stored texts ("Informations files (*.ini)|*.ini||").
struct FilePickerRequest {
  bool save = false;
  std::string title;
  std::string folder;  // where it opens; empty: the toolkit's choice
  std::string defaultName;
  std::string defaultExtension;
  std::string filter;
  bool mustExist = false;
  bool confirmOverwrite = false;
  bool showHidden = false;
};

// "explore" opens a folder in the file manager, "open" opens a document.
enum class ShellVerb { Explore, Open };

// The dialogs a command opens over a project: the two that configure its
// settings files (the storage format and version names, then the filter,
// limit and report), and the Restore dialog over the active project's
// versions, opened by the window or, in hot mode, by Hot Restore.
enum class ProjectDialog { BackupFormat, BackupExclusion, Restore, HotRestore };

// The dialog's name as a person reads it.
constexpr const char* ProjectDialogName(ProjectDialog dialog) {
  switch (dialog) {
    case ProjectDialog::BackupFormat:
      return "Backup Format";
    case ProjectDialog::BackupExclusion:
      return "Backup Exclusion";
    case ProjectDialog::Restore:
      return "Restore";
    case ProjectDialog::HotRestore:
      return "Hot Restore";
  }
  return "";
}

// The project a configuration dialog edits: its title and its backup folder
// (ending with "/"), where the two settings files lie.
struct ProjectDialogTarget {
  std::string title;
  std::string backupFolder;
};

class Ui {
 public:
  virtual ~Ui() = default;

  // A message box with a caption, an icon and buttons. Blocks until closed.
  virtual Answer MessageBox(WindowRef owner, const std::string& text,
                            const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) = 0;

  // An error balloon pointing at `control` (10 px right of and 15 px below
  // its top-left corner), or at a default place when there is none. At most
  // one balloon shows in the process: showing one closes the previous one.
  // Returns none when nothing could be shown.
  virtual BalloonRef ShowBalloonTip(WindowRef control, WindowRef owner,
                                    const std::string& title,
                                    const std::string& text) = 0;
  // Closes the balloon if it still shows; a stale or null ref is ignored.
  virtual void CloseBalloonTip(BalloonRef balloon) = 0;

  // A folder browser opening at `startFolder` (the folder a field names
  // now; empty or missing: the browser's own choice). Empty when the person
  // cancels.
  virtual std::optional<std::string> PickFolder(
      WindowRef owner, const std::string& prompt,
      const std::string& startFolder) = 0;
  // A file-open or file-save dialog. Empty when the person cancels.
  virtual std::optional<std::string> PickFile(
      WindowRef owner, const FilePickerRequest& request) = 0;

  // Hands a folder or document to the desktop; does not wait for the
  // program that opens it. A path the desktop could not take is told to
  // the person (error 51), never passed over.
  virtual void OpenWithShell(const std::string& path, ShellVerb verb) = 0;

  // Runs a project dialog modally over `owner`. True when the person
  // confirmed it, after the dialog has stored its values; false when it was
  // cancelled (nothing stored) or cannot be shown here. The Restore dialog
  // works on the active project and returns when it closes; when one shows
  // already, that one comes to the front and the call returns false at once.
  virtual bool RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                                const ProjectDialogTarget& target) = 0;

  // Shorthands for the usual boxes.
  void Inform(WindowRef owner, const std::string& text,
              const std::string& caption, MessageIcon icon) {
    MessageBox(owner, text, caption, icon, MessageButtons::Ok);
  }
  bool AskYesNo(WindowRef owner, const std::string& text,
                const std::string& caption, MessageIcon icon) {
    return MessageBox(owner, text, caption, icon, MessageButtons::YesNo) ==
           Answer::Yes;
  }
  // A question whose Yes deletes something: Enter answers No.
  bool AskBeforeDeleting(WindowRef owner, const std::string& text,
                         const std::string& caption, MessageIcon icon) {
    return MessageBox(owner, text, caption, icon,
                      MessageButtons::YesNoDefaultNo) == Answer::Yes;
  }
};

}  // namespace ostrel
