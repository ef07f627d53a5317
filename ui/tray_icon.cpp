#include "ui/tray_icon.h"

#include <wx/menu.h>

#include "ui/program_logo.h"

namespace ostrel {
namespace {

std::function<void(wxMenu&)>& StandInMenu() {
  static std::function<void(wxMenu&)> showMenu;
  return showMenu;
}

}  // namespace

void CTrayIcon::SetStandInDesktop(std::function<void(wxMenu&)> showMenu) {
  StandInMenu() = std::move(showMenu);
}

std::unique_ptr<CTrayIcon> CTrayIcon::Create(
    const wxIcon& icon, wxEvtHandler* commandTarget,
    std::function<void(TrayClick)> onClick) {
  const bool standIn = static_cast<bool>(StandInMenu());
  if (!standIn && !wxTaskBarIcon::IsAvailable()) return nullptr;
  std::unique_ptr<CTrayIcon> tray(
      new CTrayIcon(commandTarget, std::move(onClick)));
  if (!tray->SetIcon(icon, "Ostrel") && !standIn) return nullptr;
  return tray;
}

CTrayIcon::CTrayIcon(wxEvtHandler* commandTarget,
                     std::function<void(TrayClick)> onClick)
    : m_commandTarget(commandTarget), m_onClick(std::move(onClick)) {
  // GTK reports a left click as a button-down (a double click as a second
  // one, or as a double click when the first went unhandled) and the menu
  // click as wxEVT_TASKBAR_CLICK, its right button-down; no button-up
  // ever comes.
  for (const auto& left :
       {wxEVT_TASKBAR_LEFT_DOWN, wxEVT_TASKBAR_LEFT_DCLICK}) {
    Bind(left, [this](wxTaskBarIconEvent&) { m_onClick(TrayClick::Left); });
  }
  Bind(wxEVT_TASKBAR_CLICK,
       [this](wxTaskBarIconEvent&) { m_onClick(TrayClick::Right); });
  // A popped-up menu reports to the icon; the window carries the commands.
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& event) { m_commandTarget->ProcessEvent(event); });
}

CTrayIcon::~CTrayIcon() { RemoveIcon(); }

void CTrayIcon::ShowMenu(wxMenu* menu) {
  if (StandInMenu()) {
    StandInMenu()(*menu);
    return;
  }
  PopupMenu(menu);
}

wxIcon ProgramIcon() { return ProgramLogo().GetIcon(wxSize(32, 32)); }

}  // namespace ostrel
