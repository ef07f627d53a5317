// Powering the machine off after a timed backup that asks for it.
#pragma once

namespace ostrel::platform {

// Runs `systemctl poweroff`, or the program named by OSTREL_SHUTDOWN_COMMAND
// (tests put a recorder there). False when it could not be run or failed.
bool RequestShutdown();

}  // namespace ostrel::platform
