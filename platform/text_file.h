// Whole text files, for the files kept line by line (the filter lines at the
// head of Exclusions.ini, the backup report).
#pragma once

#include <cstddef>
#include <string>
#include <system_error>

#include "platform/locked_file.h"

namespace ostrel::platform {

// Files the system keeps stay far below this (a registry of thousands of
// projects is well under one MiB); a larger one is refused unread rather
// than taking the memory with it.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{16} << 20;

// The whole file, or an error and "" when it is missing, unreadable, no
// regular file (a FIFO, a device: refused at once, never waited on) or
// larger than kMaxReadFileSize (std::errc::file_too_large). Links are
// followed.
std::error_code ReadTextFile(const std::string& path, std::string& content);

// Replaces the file's content atomically, under the same lock that profile
// writes take, so the two kinds of write compose on one file. A missing file
// is created; an existing one keeps its permission bits. A link at the path
// is met as `links` says.
std::error_code ReplaceTextFile(const std::string& path,
                                const std::string& content,
                                LinkRule links = LinkRule::Follow);

}  // namespace ostrel::platform
