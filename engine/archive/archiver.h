// The external archivers: 7-Zip (format "7-Zip", ".7z") and RAR (format
// "WinRAR", ".rar"). The system does no compression itself; it runs the
// archiver's program on a staged copy of a version's files, and on an
// archive to restore it.
//
// Each command exists twice: as the text a person reads (and the restore
// keeps), and as the argument vector that is run, never through a shell, so
// a quote or blank in a path cannot change what runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/progress.h"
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
  // The working folder is ours and its name must not be a link: the run
  // opens it once without following one and works in what it opened.
  bool folderNotALink = false;
};

// `archiver` may be given in double quotes (as the window keeps it); they
// are not part of the program's path. Folders end with "/". A format other
// than the two gives an empty command.
ArchiverCommand ExtractCommand(const std::string& versionName,
                               const std::string& backupFolder,
                               const std::string& projectFolder,
                               const std::string& archiver,
                               const std::string& format);

// The command that packs `stagingFolder` (its whole content, links as
// links) into the new file `archivePath`, working in the folder itself. For
// 7-Zip with -bsp1, so its percentage comes on stdout.
ArchiverCommand PackCommand(const std::string& archiver,
                            const std::string& format,
                            const std::string& stagingFolder,
                            const std::string& archivePath);

// The extract command as a restore runs it: into `stagingFolder`, not the
// project folder, and for 7-Zip with -snld20, since 7zz otherwise refuses
// the links that climb with ".." that projects hold. That is safe only into
// a new, empty folder: 7zz makes links after files, so nothing it unpacks
// can be written through a link it made. A 7-Zip that rejects the switch
// (p7zip's 7z and 7za) is run without it; the program is asked once (see
// TakesSnld20).
ArchiverCommand StagingExtractCommand(const std::string& versionName,
                                      const std::string& backupFolder,
                                      const std::string& stagingFolder,
                                      const std::string& archiver,
                                      const std::string& format);

// The command that prints 7-Zip's technical listing (`l -slt`) of the
// version's archive: every entry's path, size, time and attributes, as
// engine/archive/archive_listing.h reads it. -ba is left out, as p7zip's
// 7z lacks it; the reader skips the header instead. Empty for any other
// format: RAR's listing is not read.
ArchiverCommand ListCommand(const std::string& versionName,
                            const std::string& backupFolder,
                            const std::string& archiver,
                            const std::string& format);

// The program's path: `archiver` without the double quotes the window
// keeps around it.
std::string ArchiverProgramPath(const std::string& archiver);

// Whether the 7-Zip program of `archiver` takes -snld20. It is asked once
// per program path, by the process's first caller (others wait for that
// answer): `i -snld20` ends with status 7, 7-Zip's command line error, only
// where the switch is unknown. A program that is not there, or that is not
// run because others could change it, is taken to accept it: its run fails
// anyway.
bool TakesSnld20(const std::string& archiver);

// Whether `format` is one of the two kept as an archive.
bool IsArchiveFormat(const std::string& format);

// Whether the archiver's program is there to run: the path (without its
// double quotes) names a regular file, or a name without "/" is on PATH.
bool ArchiverAvailable(const std::string& archiver);

// "" when the archiver's program may be run; else the path of the program
// or of a folder above it that a user other than us and root could change
// (as ssh and sudo judge it: /tmp counts), which the run refuses.
std::string ArchiverTrustProblem(const std::string& archiver);

struct ArchiverRun {
  bool started = false;
  int exitCode = -1;
  bool stopped = false;       // ended by Stop; exitCode says nothing then
  std::string untrustedPath;  // why it was not started, when it was refused
};
// Runs the command in its working folder and waits for it to end; refuses
// a program that ArchiverTrustProblem finds fault with. The archiver dies
// with our process. With `progress`: Stop ends it (SIGTERM, SIGKILL 2 s
// later) and the stepped bar follows the percentage it prints.
ArchiverRun RunArchiver(const ArchiverCommand& command);
ArchiverRun RunArchiver(const ArchiverCommand& command, Progress& progress);

}  // namespace ostrel
