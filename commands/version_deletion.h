// One version of a project whose backups are being deleted, deleted by the
// name its "backupSettings.ini" lists.
//
// The name comes from a file a person may edit, and the backup folder may
// hold anything else of theirs: only what a version of the project's format
// is goes. Format "Folders": a real folder of that name, with everything in
// it. Any other format: a file of that name followed by the format's ending
// (".7z" for "7-Zip", ".rar" for "WinRAR", the format's own text for a
// format this program does not know). Anything else standing there (nothing
// at all, a file where a folder belongs, a folder where an archive belongs,
// a link) is left as it is and the deletion fails.
#pragma once

#include <string>

namespace ostrel {

// `backupFolder` ends with "/". True when the version was there and is gone.
bool DeleteListedVersion(const std::string& backupFolder,
                         const std::string& name, const std::string& format);

}  // namespace ostrel
