// Whole folder trees: delete one, or copy one to another place. Links are
// entries of their own: copied as links, deleted as links, never entered.
#pragma once

#include <string>

namespace ostrel {

// Deletes `folder` with everything in it, the folder itself included.
// Entries that cannot be deleted are left and the rest goes on; returns
// true when the folder is gone. A missing folder is not a failure.
bool DeleteFolderTree(const std::string& folder);

// Copies the folder `source` into the folder `destination` under its own
// name: "/a/Site" into "/b" makes "/b/Site". Missing folders of
// `destination` are made. Refuses (false, nothing written) when the
// destination entry already exists. Any entry that cannot be copied makes
// the whole copy fail, and what was copied is removed again. Trailing "/"
// on either path is ignored.
bool CopyFolderInto(const std::string& source, const std::string& destination);

}  // namespace ostrel
