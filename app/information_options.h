// The options that only tell: `--help` / `-h` (usage) and `--version`. They
// are answered before start-up looks for a display, the registry or another
// running instance, so they work anywhere and change nothing. No reference
// can look like them: a project is named by "#N" or by an absolute folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// Exit status when the answer could not be written (EX_IOERR).
inline constexpr int kExitAnswerNotWritten = 74;

// "ostrel <version>", the version set once in the build.
std::string VersionText();

// How to call the program: the reference forms, the exit statuses, where
// its files live and the environment it reads.
std::string UsageText();

// The text to print on stdout when the first argument asks for help or the
// version; nothing when the arguments are a reference (or none at all).
std::optional<std::string> InformationAnswer(
    const std::vector<std::string>& arguments);

// Prints the answer on stdout; 0, or 74 (with the reason on stderr) when it
// could not be written.
int PrintInformationAnswer(const std::string& answer);

}  // namespace ostrel
