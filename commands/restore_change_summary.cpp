/*
 * Turns a restore preview's counts into the Restore dialog's sentence. Early returns cover a
 * missing backup, a format without preview, a refused Cleanup and a preview that counted nothing;
 * otherwise each nonzero count becomes a clause, joined as an English list, then the unchanged
 * files and a warning when some folders went unread.
 */
#include "commands/restore_change_summary.h"

#include <vector>

namespace ostrel {
namespace {

// Singular only for exactly one: 1 gives "1 file", 0 gives "0 files".
std::string Files(long count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

// "a", "a and b", "a, b and c".
std::string JoinClauses(const std::vector<std::string>& clauses) {
  std::string text;
  for (std::size_t i = 0; i < clauses.size(); ++i) {
    // For three clauses, i=1 adds ", " and i=2 adds " and ", giving "a, b and c".
    if (i > 0) text += i + 1 == clauses.size() ? " and " : ", ";
    text += clauses[i];
  }
  return text;
}

}  // namespace

std::string DescribeRestoreChanges(const RestoreChanges& changes,
                                   bool cleanup) {
  if (changes.versionMissing) return "This backup is missing.";
  if (changes.formatNotPreviewed)
    return "What a restore would change is not shown for this backup's "
           "format.";
  // The restore stops before changing anything, whatever the counts say.
  if (cleanup && changes.cleanupRefused)
    return "Restore with Cleanup would be refused and change nothing: the "
           "backup folder lies inside the project folder, so emptying it "
           "would delete the backups. Untick Cleanup to restore.";
  // Removed files count here even without Cleanup, so a partial preview that found only removals
  // still gets a sentence.
  const long counted =
      changes.added + changes.replaced + changes.unchanged + changes.removed;
  if (!changes.complete && counted == 0)
    return "What a restore would change could not be found out.";
  // The first count named carries the word "files"; the others follow it.
  std::vector<std::string> clauses;
  bool named = false;
  // With replaced 3, added 1 and removed 5 under Cleanup, the clauses become "replaces 3 files",
  // "adds 1" and "removes 5 that the backup lacks".
  auto add = [&](const char* verb, long count, const char* tail) {
    if (count == 0) return;
    clauses.push_back(std::string(verb) +
                      (named ? std::to_string(count) : Files(count)) + tail);
    named = true;
  };
  add("replaces ", changes.replaced, "");
  add("adds ", changes.added, "");
  if (cleanup) add("removes ", changes.removed, " that the backup lacks");

  std::string text;
  if (clauses.empty()) {
    text = changes.unchanged == 0 ? "Restore changes nothing: the backup is "
                                    "empty."
                                  : "Restore changes nothing: the project "
                                    "folder holds this backup as it is.";
  } else {
    text = "Restore " + JoinClauses(clauses) + ".";
    if (changes.unchanged > 0)
      text +=
          " " + Files(changes.unchanged) +
          (changes.unchanged == 1 ? " stays as it is." : " stay as they are.");
  }
  // Added after either branch, so a partial count keeps its sentence and gains this warning.
  if (!changes.complete)
    text += " Some folders could not be read, so more may change.";
  return text;
}

}  // namespace ostrel
