// The notification-area icon, where the desktop has one (many do not, and
// Xvfb never does: Create then gives null and the window stays reachable
// without it). Its clicks go to one handler; the commands of the menu it
// pops up go to the window that owns it, as the window's own menus do.
#pragma once

#include <wx/taskbar.h>

#include <functional>
#include <memory>

class wxMenu;

namespace ostrel {

enum class TrayClick { Left, Right };

class CTrayIcon : public wxTaskBarIcon {
 public:
  // Null when the desktop has no notification area.
  static std::unique_ptr<CTrayIcon> Create(
      const wxIcon& icon, wxEvtHandler* commandTarget,
      std::function<void(TrayClick)> onClick);
  ~CTrayIcon() override;

  // Pops `menu` up at the pointer; its commands reach the command target.
  void ShowMenu(wxMenu* menu);

 private:
  CTrayIcon(wxEvtHandler* commandTarget,
            std::function<void(TrayClick)> onClick);

  wxEvtHandler* m_commandTarget;
  std::function<void(TrayClick)> m_onClick;
};

// The program's icon, for the window and the notification area.
wxIcon ProgramIcon();

}  // namespace ostrel
