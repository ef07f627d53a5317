// A fresh version folder packed into the version's archive.
#pragma once

#include <string>

namespace ostrel {

// Packs the version folder into backupFolder + versionName + the format's
// ending, then deletes the version folder. Throws CExcp 24 when the
// archiver cannot be started, ends with a failure status, or leaves no
// archive (the partial archive and the version folder are removed), and
// CExcp 30 when the version folder cannot be removed afterwards.
void MakeArchive(const std::string& versionFolder,
                 const std::string& versionName,
                 const std::string& backupFolder, const std::string& archiver,
                 const std::string& format);

}  // namespace ostrel
