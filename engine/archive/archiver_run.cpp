// Running an archiver: only a trusted program, never beyond our own life,
// stopped by Stop, its percentage shown on the bar.
#include <string>

#include "core/silent_progress.h"
#include "engine/archive/archiver.h"
#include "engine/archive/archiver_percent.h"
#include "platform/process.h"

namespace ostrel {
namespace {

// Moves the stepped bar up to the archiver's percentage; a bar never moves
// back, so a lower figure (7-Zip starts over for its second phase) waits.
constexpr int kWholeBar = 100;  // the pack's stepped bar, in percent

class CBarFollower {
 public:
  explicit CBarFollower(Progress& progress) : m_progress(progress) {}
  void Add(std::string_view output) {
    m_reader.Add(output);
    StepUp();
  }
  void End() {
    m_reader.End();
    StepUp();
  }
  // An archiver that ended well did all of its work, whether or not it said
  // so (a small pack ends before the first figure is printed).
  void Complete() {
    for (; m_nStepped < kWholeBar; ++m_nStepped) m_progress.StepBar();
  }

 private:
  void StepUp() {
    for (; m_nStepped < m_reader.Percent(); ++m_nStepped) m_progress.StepBar();
  }

 private:
  Progress& m_progress;
  CPercentReader m_reader;
  int m_nStepped = 0;
};

}  // namespace

std::string ArchiverTrustProblem(const std::string& archiver) {
  return platform::ChangeableByOthers(ArchiverProgramPath(archiver));
}

ArchiverRun RunArchiver(const ArchiverCommand& command) {
  CSilentProgress nobodyWatches;
  return RunArchiver(command, nobodyWatches);
}

ArchiverRun RunArchiver(const ArchiverCommand& command, Progress& progress) {
  ArchiverRun run;
  if (command.arguments.empty()) return run;
  run.untrustedPath = ArchiverTrustProblem(command.arguments.front());
  if (!run.untrustedPath.empty()) return run;

  // The rest of the archivers' chatter would only clutter the terminal of
  // the console face; success is judged by the exit status and the file.
  CBarFollower bar(progress);
  platform::WatchedProcess process;
  process.argv = command.arguments;
  process.workingFolder = command.workingFolder;
  process.folderNotALink = command.folderNotALink;
  process.onOutput = [&bar](std::string_view output) { bar.Add(output); };
  process.stopRequested = [&progress] { return progress.StopRequested(); };
  const platform::ProcessResult result = platform::RunWatchedProcess(process);
  bar.End();
  if (result.Started() && !result.stopped && result.exitCode == 0)
    bar.Complete();
  run.started = result.Started();
  run.exitCode = result.exitCode;
  run.stopped = result.stopped;
  return run;
}

}  // namespace ostrel
