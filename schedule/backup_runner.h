// BackupRunner: how the scheduler has a timed backup run, without knowing
// where it runs. The real one (CThreadBackupRunner) runs the command-line
// driver on a thread of its own; the tests put a recorder in its place.
#pragma once

#include <functional>
#include <string>

namespace ostrel {

class BackupRunner {
 public:
  virtual ~BackupRunner() = default;

  // Starts a backup of the project `reference` names ("#" and its number)
  // in the registry at `registryPath`, and returns without waiting for it.
  // `ended` runs exactly once, after the backup has ended whatever its
  // outcome (a failed or refused run ends too), on the scheduler's own
  // thread, and never from inside StartBackup.
  virtual void StartBackup(const std::string& reference,
                           const std::string& registryPath,
                           std::function<void()> ended) = 0;
};

}  // namespace ostrel
