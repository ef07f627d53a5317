// The operation time of a backup: the local time in the project's time
// format (strftime, "C" locale), as the report shows it and the version
// index records it. It is kept within the 127 bytes that the stored formats
// were made for, cut at a character boundary so the text stays UTF-8.
#pragma once

#include <ctime>
#include <string>

namespace ostrel {

// Date, day name and time: "25/12/2009  Friday  14:30:05".
inline constexpr char kDefaultTimeFormat[] = "%d/%m/%Y  %A  %H:%M:%S";

std::string FormatOperationTime(const std::string& format, std::time_t when);

}  // namespace ostrel
