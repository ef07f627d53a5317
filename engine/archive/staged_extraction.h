// Unpacking an archived version beside the project instead of into it.
//
// The archiver writes into a new folder of its own; only a complete,
// successful unpacking is then copied into the project folder, by the copy
// engine, which replaces files and never writes through a link. So a
// failing or stopped archiver leaves the project folder as it was, and a
// link the project holds cannot lead the archiver outside it.
#pragma once

#include <string>

namespace ostrel {

// Unpacks the version `versionName` of `format` ("7-Zip" or "WinRAR") from
// `backupFolder` (ending with "/") with `archiver` (maybe in double quotes)
// into a new folder made in the backup folder, or in the system's temporary
// folder when the backup folder takes no new folder. Returns that folder's
// absolute path (without a final "/"), with every link as it was archived.
// Throws CExcp 24 when no folder can be made, the archiver cannot be
// started or ends with a non-zero status; the folder is then removed.
std::string ExtractToStaging(const std::string& versionName,
                             const std::string& backupFolder,
                             const std::string& archiver,
                             const std::string& format);

// 7zz unpacks a link to an absolute path as a link to that path below its
// output folder. Every link in the tree of `folder` (an absolute path) whose
// target begins with `folder` + "/" gets that front removed again; no
// genuine link can point into a folder that did not exist before. Each
// folder keeps its modification time. False when a folder cannot be listed,
// or a link or a folder's time cannot be written.
bool RestoreAbsoluteLinks(const std::string& folder);

}  // namespace ostrel
