#include "core/show_error.h"

#include "core/error_table.h"

namespace ostrel {

BalloonRef ShowError(Ui& ui, WindowRef owner, CExcp& e,
                     const std::string& caption) {
  const std::string& captionArgument =
      e.m_strCaption.empty() ? caption : e.m_strCaption;
  e.m_hBalloon = nullptr;

  const ErrorInfo* info = FindError(e.m_nError);
  if (info == nullptr) return nullptr;
  // Entries with a caption of their own keep it whatever the catcher passes.
  const std::string title =
      info->caption != nullptr ? std::string(info->caption) : captionArgument;

  if (info->display == ErrorDisplay::MessageBox) {
    ui.MessageBox(owner, info->text, title, info->icon, MessageButtons::Ok);
    return nullptr;
  }
  e.m_hBalloon = ui.ShowBalloonTip(e.m_pControl, owner, title, info->text);
  return e.m_hBalloon;
}

}  // namespace ostrel
