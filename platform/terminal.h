// Whether a stream is connected to a terminal, which decides how the console
// asks and draws.
#pragma once

#include <cstdio>

namespace ostrel::platform {

bool IsTerminal(std::FILE* stream);

}  // namespace ostrel::platform
