/*
 * Turns a caught CExcp into a message box or a balloon, as its error table entry says. The title
 * and text come from the entry, the exception and the catcher's caption.
 */
#include "core/show_error.h"

#include "core/error_table.h"

namespace ostrel {

BalloonRef ShowError(Ui& ui, WindowRef owner, CExcp& e,
                     const std::string& caption) {
  const std::string& captionArgument =
      e.m_strCaption.empty() ? caption : e.m_strCaption;
  // Cleared first, so a call that shows no balloon leaves none stored.
  e.m_hBalloon = nullptr;

  const ErrorInfo* info = FindError(e.m_nError);
  if (info == nullptr) return nullptr;
  // Entries with a caption of their own keep it whatever the catcher passes.
  const std::string title =
      info->caption != nullptr ? std::string(info->caption) : captionArgument;

  std::string text = info->text;
  if (!e.m_strDetail.empty()) text += "\n" + e.m_strDetail;

  if (info->display == ErrorDisplay::MessageBox) {
    ui.MessageBox(owner, text, title, info->icon, MessageButtons::Ok);
    return nullptr;
  }
  e.m_hBalloon = ui.ShowBalloonTip(e.m_pControl, owner, title, text);
  return e.m_hBalloon;
}

}  // namespace ostrel
