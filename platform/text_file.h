// Whole text files, for the files kept line by line (the filter lines at the
// head of Exclusions.ini, the backup report).
#pragma once

#include <string>
#include <system_error>

namespace ostrel::platform {

std::error_code ReadTextFile(const std::string& path, std::string& content);

// Replaces the file's content atomically, under the same lock that profile
// writes take, so the two kinds of write compose on one file. A missing file
// is created; an existing one keeps its permission bits.
std::error_code ReplaceTextFile(const std::string& path,
                                const std::string& content);

}  // namespace ostrel::platform
