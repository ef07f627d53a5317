// The pauses that let the person follow a deletion of versions.
#pragma once

#include <chrono>

namespace ostrel {

// After the progress of a deletion shows, and before each version is
// deleted. Tests pass zero.
struct DeletionPauses {
  std::chrono::milliseconds afterShow{500};
  std::chrono::milliseconds beforeEach{300};
};

}  // namespace ostrel
