// The external archivers: 7-Zip (format "7-Zip", ".7z") and RAR (format
// "WinRAR", ".rar"). The system does no compression itself; it runs the
// archiver's program on a version folder, and on an archive to restore it.
//
// Each command exists twice: as the text a person reads (and the restore
// keeps), and as the argument vector that is run, never through a shell, so
// a quote or blank in a path cannot change what runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ui.h"

namespace ostrel {

// The program file of a format's archiver found on PATH ("7-Zip": 7zz, 7z,
// 7za in that order; "WinRAR": rar), as an absolute path; none otherwise.
std::optional<std::string> FindArchiverOnPath(const std::string& format);

// FindArchiverOnPath, else the question whether to find it by hand and a
// file picker ("Find 7-Zip..." / "Find WinRAR..."). None when the person
// gives up or the format has no archiver.
std::optional<std::string> LocateArchiver(const std::string& format, Ui& ui,
                                          WindowRef owner);

struct ArchiverCommand {
  std::vector<std::string> arguments;  // what runs; empty: no command
  std::string text;                    // the same as one line, for people
  std::string workingFolder;
};

// `archiver` may be given in double quotes (as the window keeps it); they
// are not part of the program's path. Folders end with "/". A format other
// than the two gives an empty command.
ArchiverCommand CreateCommand(const std::string& archiver,
                              const std::string& backupFolder,
                              const std::string& versionName,
                              const std::string& format,
                              const std::string& versionFolder);
ArchiverCommand ExtractCommand(const std::string& versionName,
                               const std::string& backupFolder,
                               const std::string& projectFolder,
                               const std::string& archiver,
                               const std::string& format);

// The extract command as a restore runs it: into `stagingFolder`, not the
// project folder, and for 7-Zip with -snld20, since 7zz otherwise refuses
// the links that climb with ".." that projects hold. That is safe only into
// a new, empty folder: 7zz makes links after files, so nothing it unpacks
// can be written through a link it made.
ArchiverCommand StagingExtractCommand(const std::string& versionName,
                                      const std::string& backupFolder,
                                      const std::string& stagingFolder,
                                      const std::string& archiver,
                                      const std::string& format);

// Whether `format` is one of the two kept as an archive.
bool IsArchiveFormat(const std::string& format);

// Whether the archiver's program is there to run: the path (without its
// double quotes) names a regular file, or a name without "/" is on PATH.
bool ArchiverAvailable(const std::string& archiver);

struct ArchiverRun {
  bool started = false;
  int exitCode = -1;
};
// Runs the command in its working folder and waits for it to end.
ArchiverRun RunArchiver(const ArchiverCommand& command);

}  // namespace ostrel
