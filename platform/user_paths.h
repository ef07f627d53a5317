// Where the program and the user's settings live.
#pragma once

#include <string>

namespace ostrel::platform {

// The user's home folder ($HOME when absolute, else the account's), or empty.
std::string HomeFolder();

// ${XDG_CONFIG_HOME:-$HOME/.config}/ostrel, made (0700) when missing. Empty
// when no home can be found at all. A relative XDG_CONFIG_HOME is ignored,
// as the base-directory rules say.
std::string UserConfigFolder();

// The running program's own path (/proc/self/exe), or empty.
std::string ExecutablePath();

}  // namespace ostrel::platform
