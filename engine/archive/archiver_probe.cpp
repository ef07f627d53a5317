// Asking a 7-Zip program what it takes. Asking beats reading its version
// banner: the switch's arrival is tied to no one version line that every
// build, fork and distribution patch shares, and banners change their form;
// the program's own answer to the very switch is what the restore needs.
#include <map>
#include <mutex>
#include <string>

#include "engine/archive/archiver.h"
#include "platform/process.h"

namespace ostrel {
namespace {

// 7-Zip's exit status for a command line it does not understand.
constexpr int kCommandLineError = 7;

bool AskTakesSnld20(const std::string& program) {
  if (!ArchiverTrustProblem(program).empty()) return true;
  const platform::ProcessResult result = platform::RunProcess(
      {program, "i", "-snld20"}, {}, platform::ChildOutput::Discard);
  return !(result.Started() && result.exitCode == kCommandLineError);
}

}  // namespace

// The lock is held while the program answers, so each path is asked once
// even when two restores prepare at the same moment; an answer is quick.
bool TakesSnld20(const std::string& archiver) {
  static std::mutex mutex;
  static std::map<std::string, bool> answers;
  const std::string program = ArchiverProgramPath(archiver);
  const std::lock_guard<std::mutex> lock(mutex);
  const auto known = answers.find(program);
  if (known != answers.end()) return known->second;
  const bool takes = AskTakesSnld20(program);
  answers.emplace(program, takes);
  return takes;
}

}  // namespace ostrel
