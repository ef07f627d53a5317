// What restoring a folder version would change in the project folder, told
// before it runs, from names, sizes and modification times alone (no file
// is read), so a person sees what Cleanup would take away before choosing
// it.
//
// Entries are files, links and the other non-folders; folders count only
// through what they hold.
// - added: entries of the version that the project folder lacks;
// - replaced: entries of the version whose counterpart in the project
//   folder differs in kind, size or modification time;
// - unchanged: the version's other entries;
// - removed: with Cleanup only, the project folder's entries that the
//   version lacks, which emptying the folder first deletes. Without Cleanup
//   nothing is removed.
// A folder that cannot be listed leaves the counts incomplete, as does a
// stop asked for meanwhile: the preview then says it is not the whole
// story rather than guess.
#pragma once

#include <atomic>
#include <string>

namespace ostrel {

struct RestoreChanges {
  long added = 0;
  long replaced = 0;
  long unchanged = 0;
  long removed = 0;
  bool complete = true;  // every folder was listed, nothing stopped it
};

// `versionFolder` and `projectFolder` with or without a final "/". A
// missing project folder has nothing to replace or remove. `stop`, when
// given, is looked at between folders; a worker sets it when the person
// chose another version.
RestoreChanges PreviewRestore(const std::string& versionFolder,
                              const std::string& projectFolder, bool cleanup,
                              const std::atomic<bool>* stop = nullptr);

}  // namespace ostrel
