// Whether a stream is connected to a terminal, which decides how the console
// asks and draws, and how wide that terminal is.
#pragma once

#include <cstddef>
#include <cstdio>

namespace ostrel::platform {

bool IsTerminal(std::FILE* stream);

// The terminal's width in columns now (it may change between calls), or 0
// when the stream is no terminal or does not say.
std::size_t TerminalColumns(std::FILE* stream);

}  // namespace ostrel::platform
