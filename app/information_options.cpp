/*
 * Answers the informational options. InformationAnswer looks only at the first argument and picks
 * the usage or the version text. PrintInformationAnswer writes that text to stdout and turns any
 * write or flush failure into status 74. A caller prints only when InformationAnswer returned
 * text, so every other argument list passes through untouched.
 */
#include "app/information_options.h"

#include <cstdio>

#include "ostrel_generated/version.h"

namespace ostrel {

std::string VersionText() {
  // kProgramVersion comes from the generated header; the trailing newline ends the printed line,
  // so a version X prints "ostrel X\n".
  return std::string("ostrel ") + kProgramVersion + "\n";
}

// Kept in step with the README's exit-status table and the man page.
std::string UsageText() {
  // A raw string, so quotes, '#' and ${...} print exactly as written; the shell variables are
  // shown, not expanded.
  return R"(Usage: ostrel              open the window
       ostrel REFERENCE    back up one project from the command line
       ostrel --help | -h  print this help
       ostrel --version    print the version

A REFERENCE names a registered project in one of two ways:
  #N        the project with number N in the window's list (quote it in a
            shell: ostrel '#1')
  FOLDER    the project whose project folder this is, as an absolute path
            (letter case counts); blanks need no quoting, the arguments are
            joined with single blanks

Exit status of a command-line backup:
  0         the backup finished
  7         the project folder is missing
  9         the version could not be begun
  10        the project's backups were deleted, or its backup folder is missing
  19        no project with that number
  20        no project list yet
  22        no project with that folder
  23        some files or folders could not be copied (the version is kept)
  24        the archiver is missing, could not be started or failed
  27        nothing could be copied
  32        the project's settings files are missing
  37        stopped (Ctrl-C or SIGTERM): nothing recorded
  47        the backup folder is full, read-only or failing: nothing changed
  48        another backup or restore of the project was still running
  49        the version was kept and recorded, but its report was not written
  69        window mode without a display or a window program to run
  70        the system could not be identified or there is no home folder
  74        this help or the version could not be written
  75        another command-line backup is running (try again later)
  130, 143  ended by a second Ctrl-C or SIGTERM

Files:
  ${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/Ostrel.ini   the project list
  ${XDG_CONFIG_HOME:-$HOME/.config}/ostrel/Window.ini   the window's layout
  BACKUP-FOLDER/backupSettings.ini, Exclusions.ini      a project's settings
  BACKUP-FOLDER/BakReport.log                           a project's report

Environment:
  XDG_CONFIG_HOME          where the project list lives (default ~/.config)
  XDG_RUNTIME_DIR          where the instance locks live (else /tmp/ostrel-UID)
  OSTREL_NO_GUI            "1": never open a window, even with a display
  OSTREL_SHUTDOWN_COMMAND  run instead of "systemctl poweroff" after a
                           timed backup that shuts the computer down

See ostrel(1).
)";
}

std::optional<std::string> InformationAnswer(
    const std::vector<std::string>& arguments) {
  // No arguments means the window run, which has no answer to print.
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  // Only the first argument decides, by exact match: "--help #1" prints help, "#1 --help" gets no
  // answer, and "--HELP" or "--help=x" are not recognised.
  if (first == "--help" || first == "-h") return UsageText();
  if (first == "--version") return VersionText();
  return std::nullopt;
}

// A full disk or a failing device must not pass for a printed answer.
int PrintInformationAnswer(const std::string& answer) {
  // Both calls are checked because stdout may be buffered: a write to a full device can succeed in
  // fwrite and fail only when fflush pushes the bytes out.
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
      std::fflush(stdout) != 0) {
    // perror appends the text of the current errno after the colon on stderr.
    std::perror("ostrel: could not write the answer");
    return kExitAnswerNotWritten;
  }
  return 0;
}

}  // namespace ostrel
