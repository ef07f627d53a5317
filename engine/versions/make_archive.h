// Packing a version's files into the version's archive.
#pragma once

#include <string>

#include "core/progress.h"

namespace ostrel {

enum class PackResult { Made, Stopped };

// Throws CExcp 24, its detail naming the path, when users other than us
// and root could change the archiver's program: it would not be run.
void CheckArchiverTrusted(const std::string& archiver);

// Packs everything inside `stagingFolder` into the new file `archivePath`
// (a hidden name in the backup folder, ending in ".7z" or ".rar") with the
// format's archiver (maybe in double quotes). The archiver works in the
// staging folder through a descriptor opened once, never through a path a
// link could replace, and dies with our process. Shows "Compressing" (with
// `setup`'s detail, stop button and onStop) and a bar of 100 steps that
// follows the archiver's percentage, and leaves it shown for the caller to
// close. A regular file already at `archivePath` (our own stale one) is
// removed first; anything else there is a failure.
// Stop ends the archiver: the partial archive is removed, Stopped returned.
// Throws CExcp 24 (the partial archive removed) when the archiver cannot
// start, may be changed by other users (the detail names the path), fails
// or leaves no archive. Never deletes the staging folder.
PackResult PackStagingFolder(const std::string& stagingFolder,
                             const std::string& archivePath,
                             const std::string& archiver,
                             const std::string& format, Progress& progress,
                             const ProgressSetup& setup);

}  // namespace ostrel
