// Running an archiver.
#include <string>

#include "engine/archive/archiver.h"
#include "platform/process.h"

namespace ostrel {

ArchiverRun RunArchiver(const ArchiverCommand& command) {
  ArchiverRun run;
  if (command.arguments.empty()) return run;
  // The archivers' chatter would only clutter the terminal of the console
  // face; success is judged by the exit status and the archive file.
  const platform::ProcessResult result = platform::RunProcess(
      command.arguments, command.workingFolder, platform::ChildOutput::Discard);
  run.started = result.Started();
  run.exitCode = result.exitCode;
  return run;
}

}  // namespace ostrel
