// COstrelApp: the process entry. Finds the registry, decides the mode from the
// arguments (none: the window; any: a command-line backup of the project they
// name), keeps to one instance per mode, and hands the run over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/show_request_relay.h"
#include "core/ui.h"
#include "platform/instance_lock.h"
#include "platform/window_request.h"

namespace ostrel {

// The two runs start-up can hand over to. Both return the process's exit
// status. The window run gets the relay through which a second start asks it
// to show itself.
struct ModeHandlers {
  std::function<int(const std::string& reference, const std::string& iniPath)>
      runCommandLine;
  std::function<int(const std::string& iniPath, ShowRequestRelay& relay)>
      runWindow;
};

// Names of the per-mode locks; the window's request socket is named after
// its lock.
inline constexpr const char* kWindowLockName =
    "Visual.Ostrel.Created.By.Dunvale";
inline constexpr const char* kCommandLockName =
    "Command.Ostrel.Created.By.Dunvale";

// Exit status of a command-line start while another one runs (EX_TEMPFAIL:
// a build system may simply try again).
inline constexpr int kExitAlreadyRunning = 75;
// Exit status when the system cannot be identified or has no home folder.
inline constexpr int kExitFatal = 70;

class COstrelApp {
 public:
  COstrelApp(Ui& ui, ModeHandlers handlers);

  // Start-up to the end of the run; returns the process's exit status.
  int Run(const std::vector<std::string>& arguments);

  // The arguments joined with single blanks: the command-line text.
  static std::string JoinArguments(const std::vector<std::string>& arguments);

  const std::string& IniPath() const { return m_strIniPath; }

 private:
  // Sets m_strIniPath; false (after telling the person) when there is none.
  bool CheckOS();
  // True when this process is the first of its mode; it then holds the
  // mode's lock (and, for the window, listens for show requests) until it
  // ends. Otherwise it has told the person, or asked the running window to
  // show itself.
  bool CheckInstance(bool commandLine);
  int RunCommandLineMode(const std::string& reference);
  int RunWindowMode();

  Ui& m_ui;
  ModeHandlers m_handlers;
  std::string m_strIniPath;
  std::unique_ptr<platform::InstanceLock> m_pInstanceLock;
  ShowRequestRelay m_showRelay;
  std::unique_ptr<platform::WindowRequestListener> m_pShowListener;
};

}  // namespace ostrel
