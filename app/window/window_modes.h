// The two runs that show windows: the main window, and a command-line backup
// with the progress window and message boxes. Both need a started
// CGuiSession on the calling (main) thread and return the exit status.
#pragma once

#include <string>

#include "app/show_request_relay.h"

namespace ostrel {

class CGuiSession;

// Shows the main window and runs until it is closed. A request on `relay`
// (a second start) shows, restores and raises it.
int RunMainWindow(CGuiSession& session, const std::string& iniPath,
                  ShowRequestRelay& relay);

// Backs up the project that `reference` names, with its progress window
// and boxes owned by no window. The process may end when this returns.
int RunCommandLineWithWindow(CGuiSession& session, const std::string& reference,
                             const std::string& iniPath);

}  // namespace ostrel
