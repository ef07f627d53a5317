/*
 * Implements each Ui call with wx widgets by wrapping the widget work in a lambda that
 * RunOnGuiThread runs on the GUI thread, and catching GuiGone to return the answer that leaves
 * everything as it was. The helpers in the anonymous namespace turn the Ui enums into wx style
 * bits and turn the id a dialog returns back into an Answer. MessageBox pairs ButtonStyle with
 * FromId, and PickFile builds its style with FileStyle. The calls share no state except the
 * project dialog runner that the window sets.
 */
#include "ui/wx_ui.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "core/excp.h"
#include "core/show_error.h"
#include "platform/shell.h"
#include "ui/error_balloon.h"
#include "ui/file_filter.h"
#include "ui/gui_thread.h"
#include "ui/message_box.h"
#include "ui/window_ref.h"
#include "ui/wx_text.h"

namespace ostrel {

namespace {

// A value outside the enum falls past the switch and gets wxICON_NONE, so the box shows no icon.
long IconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return wxICON_NONE;
    case MessageIcon::Error:
      return wxICON_ERROR;
    case MessageIcon::Warning:
      return wxICON_WARNING;
    case MessageIcon::Information:
      return wxICON_INFORMATION;
    case MessageIcon::Question:
      return wxICON_QUESTION;
  }
  return wxICON_NONE;
}

// YesNoDefaultNo adds wxNO_DEFAULT so that Enter picks No; an unknown value falls back to a plain
// OK box.
long ButtonStyle(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return wxOK;
    case MessageButtons::OkCancel:
      return wxOK | wxCANCEL;
    case MessageButtons::YesNo:
      return wxYES_NO;
    case MessageButtons::YesNoDefaultNo:
      return wxYES_NO | wxNO_DEFAULT;
  }
  return wxOK;
}

// What a box answers when nobody could: the answer that changes nothing.
Answer SafeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return Answer::Ok;
    case MessageButtons::OkCancel:
      return Answer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
      return Answer::No;
  }
  return Answer::Cancel;
}

// wxID_CANCEL becomes Cancel only for an OkCancel box and No for every other kind, so a YesNo box
// closed with Escape answers No; any id not listed goes to SafeAnswer.
Answer FromId(int id, MessageButtons buttons) {
  switch (id) {
    case wxID_OK:
      return Answer::Ok;
    case wxID_YES:
      return Answer::Yes;
    case wxID_NO:
      return Answer::No;
    case wxID_CANCEL:
      return buttons == MessageButtons::OkCancel ? Answer::Cancel : Answer::No;
  }
  return SafeAnswer(buttons);
}

// The overwrite prompt applies only to saving and must-exist only to opening, so a save request
// with mustExist set gets wxFD_SAVE alone unless confirmOverwrite is also set.
long FileStyle(const FilePickerRequest& request) {
  long style = request.save ? wxFD_SAVE : wxFD_OPEN;
  if (request.save && request.confirmOverwrite) style |= wxFD_OVERWRITE_PROMPT;
  if (!request.save && request.mustExist) style |= wxFD_FILE_MUST_EXIST;
  if (request.showHidden) style |= wxFD_SHOW_HIDDEN;
  return style;
}

}  // namespace

Answer WxUi::MessageBox(WindowRef owner, const std::string& text,
                        const std::string& caption, MessageIcon icon,
                        MessageButtons buttons) {
  try {
    // The lambda captures by reference; this holds because the calling thread waits inside
    // RunOnGuiThread until the box has returned.
    return RunOnGuiThread([&] {
      CMessageBox box(FromRef(owner), FromUtf8(text), FromUtf8(caption),
                      ButtonStyle(buttons) | IconStyle(icon));
      // Escape and the close box of a Yes/No box answer No: it has no
      // Cancel button to stand for them.
      if (buttons != MessageButtons::Ok && buttons != MessageButtons::OkCancel)
        box.SetEscapeId(wxID_NO);
      return FromId(box.ShowModal(), buttons);
    });
  } catch (const GuiGone&) {
    // GuiGone means the box never ran, so the answer comes from SafeAnswer, e.g. No for a YesNo
    // box.
    return SafeAnswer(buttons);
  }
}

BalloonRef WxUi::ShowBalloonTip(WindowRef control, WindowRef owner,
                                const std::string& title,
                                const std::string& text) {
  try {
    return RunOnGuiThread([&] {
      CErrorBalloon* balloon = CErrorBalloon::Open(
          FromRef(control), FromRef(owner), FromUtf8(title), FromUtf8(text));
      // Null when Open makes no balloon; otherwise the token is what CloseBalloonTip later passes
      // to Dismiss.
      return balloon != nullptr ? balloon->Token() : nullptr;
    });
  } catch (const GuiGone&) {
    return nullptr;
  }
}

void WxUi::CloseBalloonTip(BalloonRef balloon) {
  try {
    // Once the GUI is gone there is nothing left to close, so the exception is dropped.
    RunOnGuiThread([&] { CErrorBalloon::Dismiss(balloon); });
  } catch (const GuiGone&) {
  }
}

std::optional<std::string> WxUi::PickFolder(WindowRef owner,
                                            const std::string& prompt,
                                            const std::string& startFolder) {
  try {
    return RunOnGuiThread([&]() -> std::optional<std::string> {
      wxDirDialog picker(FromRef(owner), FromUtf8(prompt),
                         FromUtf8(startFolder),
                         wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
      // Any result other than wxID_OK, such as Cancel, means nothing was picked.
      if (picker.ShowModal() != wxID_OK) return std::nullopt;
      return Utf8(picker.GetPath());
    });
  } catch (const GuiGone&) {
    return std::nullopt;
  }
}

std::optional<std::string> WxUi::PickFile(WindowRef owner,
                                          const FilePickerRequest& request) {
  try {
    return RunOnGuiThread([&]() -> std::optional<std::string> {
      // An empty wildcard from the filter falls back to wx's default wildcard rather than an empty
      // filter list.
      const std::string wildcard = WildcardFromFilter(request.filter);
      wxFileDialog picker(
          FromRef(owner), FromUtf8(request.title), FromUtf8(request.folder),
          FromUtf8(request.defaultName),
          wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr)
                           : FromUtf8(wildcard),
          FileStyle(request));
      if (picker.ShowModal() != wxID_OK) return std::nullopt;
      const std::string path = Utf8(picker.GetPath());
      // An opened path comes back exactly as chosen; only a saved path gets defaultExtension
      // through WithDefaultExtension.
      if (!request.save) return path;
      return WithDefaultExtension(path, request.defaultExtension);
    });
  } catch (const GuiGone&) {
    return std::nullopt;
  }
}

void WxUi::OpenWithShell(const std::string& path, ShellVerb) {
  // The desktop opens folders and documents alike; a path it did not take
  // is said with why, so a click that opens nothing is never silent.
  const platform::DesktopOpen opened = platform::OpenWithDesktop(path);
  // Any outcome other than Handed becomes an error whose detail gives the path on one line and the
  // reason on the next.
  if (opened == platform::DesktopOpen::Handed) return;
  CExcp e(Error::NotOpenedByDesktop);
  e.SetDetail(path + "\n" +
              (opened == platform::DesktopOpen::NoOpener
                   ? "xdg-open could not be started: is xdg-utils installed?"
                   : "xdg-open found no program to open it."));
  ShowError(*this, nullptr, e, "");
}

bool WxUi::RunProjectDialog(WindowRef owner, ProjectDialog dialog,
                            const ProjectDialogTarget& target) {
  try {
    return RunOnGuiThread([&] {
      // Without a runner the && short-circuits to false and nothing is called.
      return m_runProjectDialog && m_runProjectDialog(owner, dialog, target);
    });
  } catch (const GuiGone&) {
    return false;
  }
}

}  // namespace ostrel
