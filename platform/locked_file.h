// The one way files that several processes share are changed: a
// read-modify-write under an exclusive lock on the file, ending in an atomic
// replace. Writers of the same file take turns, so none loses another's
// change; readers take no lock and see the old or the new file, never a mix.
//
// - The edit gets the whole current content ("" for a missing file) and
//   returns the new content, or nullopt for "no change": then nothing is
//   written and the file keeps its inode and modification time.
// - A missing file is created (mode 0644 less the umask) unless `ifMissing`
//   says Skip, in which case the edit is not called and the call succeeds.
//   A file created for an edit that changes nothing is removed again.
// - The new content goes to a temporary file in the same folder (with the
//   old file's permission bits), is flushed to disk, and is renamed over the
//   file.
// - A symbolic link at the path is handled as `links` says: followed to its
//   final target, which is replaced so the link stays a link (the registry,
//   which a person may keep elsewhere); refused with an error and left as it
//   is (files whose old content matters, in a folder others may plant links
//   in); or replaced by the new file without reading what it points to.
// - Only a regular file is edited: a FIFO or a device at the path (or at
//   the end of its links) is an error and stays as it is; opening it never
//   waits. There is no size cap here: an appended report may grow large.
// - A missing folder is an error (nothing is created); so is a file without
//   write permission, as it would be for a write in place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace ostrel::platform {

using FileEdit =
    std::function<std::optional<std::string>(const std::string& old)>;

enum class IfMissing { Create, Skip };
enum class LinkRule { Follow, Refuse, Replace };

std::error_code ModifyLockedFile(const std::string& path, const FileEdit& edit,
                                 IfMissing ifMissing = IfMissing::Create,
                                 LinkRule links = LinkRule::Follow);

// The same lock and the same rules for links, FIFOs, permissions and
// missing files (a missing one is created), for a file too large to pass
// through memory whole: nothing of it is ever read. `fill` writes the new
// text into the sink it is given and returns an error of its own, or none.
// - Replace: the text goes to a temporary file, renamed over the file once
//   it is complete (not flushed to disk first: nothing depends on it
//   surviving a crash).
// - Append: the text is added at the file's end; should any write fail,
//   the file is cut back to what it held before.
enum class StreamMode { Replace, Append };
class CFileSink;
using StreamFill = std::function<std::error_code(CFileSink& sink)>;
std::error_code StreamLockedFile(const std::string& path, StreamMode mode,
                                 const StreamFill& fill,
                                 LinkRule links = LinkRule::Follow);

}  // namespace ostrel::platform
