/*
 * Hands deleting a replaced version to a second run of this program, which finds the trash through
 * one environment variable and exits with the deletion's result.
 */
#include "commands/replaced_version_deletion.h"

#include <sys/types.h>

#include <cstdlib>

#include "engine/versions/version_commit.h"
#include "platform/spawn.h"
#include "platform/user_paths.h"

namespace ostrel {

void DeleteReplacedApart(const std::string& trash) {
  const std::string program = platform::ExecutablePath();
  platform::SpawnOptions options;
  options.discardOutput = true;
  options.newSession = true;
  options.environment = {std::string(kDeleteReplacedVariable) + "=" + trash};
  pid_t pid = 0;
  // An empty executable path or a spawn that reports failure falls back to deleting in this
  // process, so the deletion is still attempted.
  if (program.empty() || platform::SpawnChild(program, {program}, options, pid))
    (void)DeleteReplacedVersion(trash);
}

std::optional<int> RunReplacedVersionDeletion() {
  const char* trash = std::getenv(kDeleteReplacedVariable);
  if (trash == nullptr) return std::nullopt;
  return DeleteReplacedVersion(trash) ? 0 : 1;
}

}  // namespace ostrel
