// The notification-area icon, where the desktop has one (many do not, and
// Xvfb never does: Create then gives null and the window stays reachable
// without it). Its clicks go to one handler, taken on the button-down
// events the desktop sends; the commands of the menu it pops up go to the
// window that owns it, as the window's own menus do.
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

  // Stands in for the desktop where there is none (tests under Xvfb): while
  // set, Create makes the icon without a notification area and ShowMenu
  // hands its menu to `showMenu` instead of popping it up. Null ends it.
  // GUI thread.
  static void SetStandInDesktop(std::function<void(wxMenu&)> showMenu);

 private:
  CTrayIcon(wxEvtHandler* commandTarget,
            std::function<void(TrayClick)> onClick);

  wxEvtHandler* m_commandTarget;
  std::function<void(TrayClick)> m_onClick;
};

// The program's icon, for the window and the notification area.
wxIcon ProgramIcon();

}  // namespace ostrel
