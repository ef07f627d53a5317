#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/shutdown.h"

namespace ostrel::platform {

bool RequestShutdown() {
  // The replacement is one program path, taken whole: no splitting, no shell.
  const char* replacement = std::getenv("OSTREL_SHUTDOWN_COMMAND");
  const std::vector<std::string> argv =
      replacement && replacement[0] != '\0'
          ? std::vector<std::string>{replacement}
          : std::vector<std::string>{"systemctl", "poweroff"};
  const ProcessResult result = RunProcess(argv, {});
  return result.Started() && result.exitCode == 0;
}

}  // namespace ostrel::platform
