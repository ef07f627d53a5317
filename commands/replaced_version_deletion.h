// A command-line backup hands the version it replaced to a process of its
// own: the build that called it goes on as soon as the new version is
// recorded, while that process deletes the old one. It is this program
// again, started with one variable naming the trash and no arguments, so
// it can never be taken for a backup or the window.
#pragma once

#include <optional>
#include <string>

namespace ostrel {

inline constexpr char kDeleteReplacedVariable[] = "OSTREL_DELETE_REPLACED";

// Starts this program to delete `trash` (see DeleteReplacedVersion), away
// from our terminal and output; deletes it here when that cannot start.
void DeleteReplacedApart(const std::string& trash);

// When this process was started to delete a replaced version: deletes it
// and returns the exit status (0 when it is gone). None otherwise.
std::optional<int> RunReplacedVersionDeletion();

}  // namespace ostrel
