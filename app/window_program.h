// Hands a run with a display over to the window program, the one program
// that links the toolkit, so that the command program loads no GUI library.
// It is found beside the command program (a build tree) or where the
// installation puts it (libexec), never on PATH.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// Replaces this process with the window program, given the same arguments
// (argv[0] included, so it still calls itself by the name it was run as).
// Returns only when it is missing or could not be started: the message to
// print on stderr, one line ending in "\n".
std::string StartWindowProgram(const std::vector<std::string>& argv);

}  // namespace ostrel
