// BackupRunner: how the scheduler has a timed backup run, without knowing
// where it runs. The real one (CThreadBackupRunner) runs the command-line
// driver on a thread of its own; the tests put a recorder in its place.
#pragma once

#include <functional>
#include <string>

namespace ostrel {

// The status of a run that ended without the driver's answer: no thread
// could be made for it, or something escaped the driver.
inline constexpr int kRunBroken = -1;

class BackupRunner {
 public:
  virtual ~BackupRunner() = default;

  // Starts a backup of the project `reference` names ("#" and its number)
  // in the registry at `registryPath`, and returns without waiting for it.
  // `ended` runs exactly once, after the backup has ended whatever its
  // outcome (a failed or refused run ends too), on the scheduler's own
  // thread, and never from inside StartBackup. It gets the run's status: 0
  // for a finished backup, the number of the error that ended it, or
  // kRunBroken.
  using Ended = std::function<void(int status)>;
  virtual void StartBackup(const std::string& reference,
                           const std::string& registryPath, Ended ended) = 0;
};

}  // namespace ostrel
