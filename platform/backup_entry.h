// Single entries of a backup folder, looked at and moved without following
// a link at their own name: what the commit of a new version and the
// recovery of an interrupted one need beyond the plain file calls.
#pragma once

#include <chrono>
#include <string>
#include <system_error>

namespace ostrel::platform {

enum class EntryType { None, Folder, File, Link, Other };

// What is at the path itself (a link is Link, whatever it points to); None
// when nothing is there or it cannot be looked at.
EntryType TypeOf(const std::string& path);

// Renames `from` to `to` only when nothing is at `to`
// (std::errc::file_exists otherwise), in one step.
std::error_code RenameIfFree(const std::string& from, const std::string& to);

// Makes one folder that only we may enter while it is being filled.
std::error_code CreatePrivateFolder(const std::string& folder);

// Gives the folder `to` (itself, never a link there) the permission bits of
// the folder `from`.
std::error_code CopyFolderMode(const std::string& from, const std::string& to);

// How long ago the entry itself was last modified; zero when it cannot be
// looked at (so it never counts as old).
std::chrono::seconds AgeOf(const std::string& path);

}  // namespace ostrel::platform
