// The system's folder for temporary files.
#pragma once

#include <string>

namespace ostrel::platform {

// $TMPDIR when it is set to an absolute path, else "/tmp"; without a final
// "/" (the root stays "/").
std::string TemporaryFolder();

}  // namespace ostrel::platform
