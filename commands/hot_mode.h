// Which hot sequence runs: none, Hot Backup (every selected project backed
// up in turn) or Hot Restore (the Restore dialog for each in turn). While
// one runs the active project is not the person's choice, so the tray's
// commands are refused. "Stop Hot" sets the mode back to None.
#pragma once

namespace ostrel {

enum class HotMode { None, Backup, Restore };

}  // namespace ostrel
