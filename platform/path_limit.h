// The platform's path limit, which also bounds every value of a profile
// file: a buffer of this many bytes holds any path with its terminator.
#pragma once

#include <cstddef>

namespace ostrel::platform {

inline constexpr std::size_t kPathBufferSize = 4096;  // PATH_MAX

}  // namespace ostrel::platform
