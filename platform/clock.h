// Local time as text, the same whatever the user's locale.
#pragma once

#include <ctime>
#include <string>

namespace ostrel::platform {

// strftime of `format` for the local time of `when`, in the "C" locale.
std::string FormatLocalTime(const std::string& format, std::time_t when);

std::time_t Now();

}  // namespace ostrel::platform
