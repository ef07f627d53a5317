/*
 * Finds the window program and replaces this process with it; it returns a one-line reason only
 * when that did not happen.
 */
#include "app/window_program.h"

#include "ostrel_generated/program_layout.h"
#include "platform/companion_program.h"

namespace ostrel {

std::string StartWindowProgram(const std::vector<std::string>& argv) {
  const std::string program =
      platform::FindCompanionProgram(kWindowProgramName, kWindowProgramFolder);
  if (program.empty()) {
    std::string places;
    for (const std::string& place : platform::CompanionProgramPlaces(
             kWindowProgramName, kWindowProgramFolder)) {
      // Joins the places with " or ", so A and B give "A or B"; with no places the parenthesis is
      // left out.
      places += (places.empty() ? "" : " or ") + place;
    }
    return std::string("ostrel: the window program ") + kWindowProgramName +
           " is missing or cannot be run" +
           (places.empty() ? "" : " (looked for " + places + ")") + ".\n";
  }
  // ReplaceProcess comes back only on failure, so the next line always reports a failed start.
  const std::string reason = platform::ReplaceProcess(program, argv);
  return "ostrel: the window program " + program +
         " could not be started: " + reason + ".\n";
}

}  // namespace ostrel
