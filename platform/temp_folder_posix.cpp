#include <cstdlib>

#include "platform/temp_folder.h"

namespace ostrel::platform {

// A relative TMPDIR would depend on the working folder of the moment, so it
// is passed over as an unusable one.
std::string TemporaryFolder() {
  const char* value = std::getenv("TMPDIR");
  std::string folder = value && value[0] == '/' ? value : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace ostrel::platform
