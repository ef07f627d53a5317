// A test step run as a process that permission bits bind: the tests often
// run as root, whom a read-only folder or file does not stop. The step runs
// in a forked child; as root the child first becomes the "nobody" user, so
// it meets the bits as a person would. Without root the child keeps the
// test's user, whom the bits bind already.
//
// The step reports through its return value only (0 to 254): the child's
// own gtest assertions would go unseen.
#pragma once

#include <functional>
#include <string>

namespace ostrel::testing {

// The step's result, or -1 when the child could not be started, could not
// drop root or did not exit normally.
int RunUnprivileged(const std::function<int()>& step);

// Makes `path` the unprivileged user's (nothing to do without root), so that
// bits set for the owner bind that user.
void GiveToUnprivileged(const std::string& path);

// Lets the unprivileged user enter `folder` (a TempTree's root is private to
// its maker).
void LetUnprivilegedEnter(const std::string& folder);

}  // namespace ostrel::testing
