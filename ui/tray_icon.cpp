#include "ui/tray_icon.h"

#include <wx/artprov.h>
#include <wx/menu.h>

namespace ostrel {

std::unique_ptr<CTrayIcon> CTrayIcon::Create(
    const wxIcon& icon, wxEvtHandler* commandTarget,
    std::function<void(TrayClick)> onClick) {
  if (!wxTaskBarIcon::IsAvailable()) return nullptr;
  std::unique_ptr<CTrayIcon> tray(
      new CTrayIcon(commandTarget, std::move(onClick)));
  if (!tray->SetIcon(icon, "Ostrel")) return nullptr;
  return tray;
}

CTrayIcon::CTrayIcon(wxEvtHandler* commandTarget,
                     std::function<void(TrayClick)> onClick)
    : m_commandTarget(commandTarget), m_onClick(std::move(onClick)) {
  Bind(wxEVT_TASKBAR_LEFT_UP,
       [this](wxTaskBarIconEvent&) { m_onClick(TrayClick::Left); });
  Bind(wxEVT_TASKBAR_RIGHT_UP,
       [this](wxTaskBarIconEvent&) { m_onClick(TrayClick::Right); });
  // A popped-up menu reports to the icon; the window carries the commands.
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& event) { m_commandTarget->ProcessEvent(event); });
}

CTrayIcon::~CTrayIcon() { RemoveIcon(); }

void CTrayIcon::ShowMenu(wxMenu* menu) { PopupMenu(menu); }

wxIcon ProgramIcon() {
  return wxArtProvider::GetIcon(wxART_HARDDISK, wxART_OTHER, wxSize(32, 32));
}

}  // namespace ostrel
