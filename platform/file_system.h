// Files and folders, as the engine needs them. Symbolic links are never
// followed by listing, copying or deleting: a link is an entry of its own.
//
// Operations that can fail return a std::error_code (empty on success), so
// callers can count a failure and go on, or say why.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace ostrel::platform {

enum class EntryKind { File, Folder, Link, Other };

struct FolderEntry {
  std::string name;  // the entry's own name, never "." or ".."
  EntryKind kind;    // a link is Link whatever it points to
};

// The folder's entries in the order the system lists them.
std::error_code ListFolder(const std::string& folder,
                           std::vector<FolderEntry>& entries);

// Copies a regular file over `target` (replacing a file or link there) with
// its permission bits and modification time, through the kernel's fast path
// (a reflink where the file system shares blocks). A link is copied as a link.
std::error_code CopyFile(const std::string& source, const std::string& target);

// The fast copy into a place that is still free (a fresh version folder):
// `kind` is what the listing said `source` is. A File becomes a new file
// with its content, permission bits and modification time; a Link becomes
// a link. Anything at `target`, even a dangling link, is left untouched:
// the answer is then EEXIST. A failed copy leaves no partial target.
// Anything else than a File or Link: operation_not_supported. Assumes the
// process keeps its umask while it copies.
std::error_code CopyFileToNew(const std::string& source,
                              const std::string& target, EntryKind kind);

std::error_code CreateFolder(const std::string& folder);  // one level
std::error_code RemoveFolder(const std::string& folder);  // must be empty
std::error_code DeleteFile(const std::string& file);      // a link: the link

// What the stored attribute sets mean here.
enum class FileAttributes {
  Normal,          // make writable again (folders need it to be emptied)
  HiddenSystem,    // nothing: visibility is a matter of the name here
  ReadOnlyArchive  // remove every write permission bit
};
std::error_code SetAttributes(const std::string& path,
                              FileAttributes attributes);

// These follow links, as a person naming the path would expect.
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
// Whether the path's last component is itself a symbolic link (not
// followed; a dangling link is one too).
bool IsLink(const std::string& path);
// True for a folder without entries; false for anything else or an error.
bool IsDirectoryEmpty(const std::string& path);

// Renames `from` to `to` in one step: a file or link at `to` is replaced
// (a link as the link), an empty folder at `to` takes a folder's place.
// Fails with EXDEV across file systems.
std::error_code RenameEntry(const std::string& from, const std::string& to);

// The text a symbolic link holds, as it was written.
std::error_code ReadLink(const std::string& link, std::string& target);
// Puts a link holding `target` in the place of the link `link` in one step
// (a new link, then a rename over the old one).
std::error_code ReplaceLink(const std::string& link, const std::string& target);

// Makes a new folder `prefix` + six random characters (mode 0700) that no
// one else can have made; `folder` gets its path.
std::error_code CreateUniqueFolder(const std::string& prefix,
                                   std::string& folder);

}  // namespace ostrel::platform
