// The command lines that back one project up in command-line mode, as the
// Get Command dialog offers them for pasting: one that names the project by
// its number ("#07", as the project list shows it) and one by its folder.
//
// Every form names the program by `program` (the installed executable's
// real path) and is exact for the language it is pasted into:
// - Shell: one POSIX shell line; both words in single quotes, so blanks,
//   quotes, "$", "\", "#" (a comment at a word's start) and UTF-8 reach the
//   program as they are.
// - CMake: one add_custom_target line with bracket arguments (no escapes,
//   no variable references inside) and VERBATIM.
// - Makefile: a phony rule whose tab-indented recipe is the shell line with
//   every "$" doubled.
// A folder or program path holding a line break cannot be written on one
// line in any of them; such input is not a path the registry holds.
#pragma once

#include <string>
#include <string_view>

namespace ostrel {

enum class CommandForm { Shell, CMake, Makefile };

struct CommandLines {
  std::string byNumber;
  std::string byPath;
};

// `text` as one POSIX shell word: in single quotes, each ' as '\''.
std::string ShellQuoted(std::string_view text);

// The two lines for the project numbered `numberText` whose folder is
// `projectFolder`, in `form`.
CommandLines ComposeCommandLines(std::string_view program,
                                 std::string_view numberText,
                                 std::string_view projectFolder,
                                 CommandForm form);

// The name a CMake or make target gets for `reference` (the number text or
// the folder): "backup_" and the reference's last part, every character
// other than ASCII letters, digits and "_" as "_".
std::string BackupTargetName(std::string_view reference);

}  // namespace ostrel
