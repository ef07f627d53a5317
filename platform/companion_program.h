// The programs of one installation find each other by where their files
// lie, never through PATH, so a program of the same name elsewhere is never
// run: beside the running program (a build tree), else in a folder given
// relative to the running program's folder (an installed tree, e.g.
// "../libexec/ostrel" from bin/). And one program hands its process over to
// another, with the same arguments and environment.
#pragma once

#include <string>
#include <vector>

namespace ostrel::platform {

// Where `name` may lie, in the order looked at: beside the running program,
// then in `installedFolder` from the running program's folder. Lexically
// normal absolute paths; none when the running program's file is unknown.
std::vector<std::string> CompanionProgramPlaces(
    const std::string& name, const std::string& installedFolder);

// The first of those places that holds a regular file this process may
// execute, or empty.
std::string FindCompanionProgram(const std::string& name,
                                 const std::string& installedFolder);

// Replaces this process with `program` run with `arguments` (argv[0]
// first) and the same environment and descriptors. Returns only when that
// failed, with the system's reason.
std::string ReplaceProcess(const std::string& program,
                           const std::vector<std::string>& arguments);

}  // namespace ostrel::platform
