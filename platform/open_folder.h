// Folders held open, and their entries reached by name through the open
// folder: a walk that goes down one name at a time, never through a path,
// cannot be led elsewhere by a link put in the middle of a path, and never
// meets the path length limit however deep it goes.
//
// Only a root is opened by its path, and a link there is followed (a person
// may reach a project through a link of their own); every folder below is
// opened without following a link, so a link in its place fails with
// ELOOP or ENOTDIR. A folder opened to be walked knows its identity and the
// mode and times it had when it was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_system.h"

namespace ostrel::platform {

// What a folder is, whatever path reaches it.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// The permission bits and times of a folder, to give to its copy.
struct FolderStamp {
  unsigned mode = 0;
  std::int64_t accessSeconds = 0;
  long accessNanoseconds = 0;
  std::int64_t modifySeconds = 0;
  long modifyNanoseconds = 0;
};

class COpenFolder {
 public:
  COpenFolder(const COpenFolder&) = delete;
  COpenFolder& operator=(const COpenFolder&) = delete;
  ~COpenFolder();

  const FolderIdentity& Identity() const { return m_identity; }
  const FolderStamp& Stamp() const { return m_stamp; }
  // The descriptor, for the platform's own calls.
  int Descriptor() const { return m_nFd; }

  // Opens a root by its path, following a link there.
  static std::error_code OpenRoot(const std::string& path,
                                  std::unique_ptr<COpenFolder>& out);
  // Opens the folder `name` inside this one, never through a link.
  std::error_code OpenChild(const std::string& name,
                            std::unique_ptr<COpenFolder>& out) const;
  // The same, for a folder only written into: its identity and stamp are
  // not read.
  std::error_code OpenChildToWrite(const std::string& name,
                                   std::unique_ptr<COpenFolder>& out) const;
  // Makes the folder `name` inside this one, mode 0700 (private until its
  // copy is complete). EEXIST when anything is there.
  std::error_code MakeChild(const std::string& name) const;
  // The entries in the order the system lists them. The walk alone lists
  // a folder (a listing moves its descriptor's offset).
  std::error_code List(std::vector<FolderEntry>& entries) const;
  // The identity of the folder `name` inside this one, not following a
  // link; std::errc::not_a_directory for anything but a real folder.
  std::error_code ChildIdentity(const std::string& name,
                                FolderIdentity& identity) const;
  // Whether the entry `name` (listed as neither file, folder nor link) is a
  // FIFO, the one such kind a copy recreates.
  std::error_code IsChildFifo(const std::string& name, bool& fifo) const;
  // Gives this folder the mode and times of `stamp`, at once: call it once
  // nothing more is written into the folder.
  std::error_code Apply(const FolderStamp& stamp) const;
  // The same for the times alone, for a folder whose mode is not ours to
  // set.
  std::error_code ApplyTimes(const FolderStamp& stamp) const;

 private:
  explicit COpenFolder(int fd) : m_nFd(fd) {}
  static std::error_code Adopt(int fd, std::unique_ptr<COpenFolder>& out);

  int m_nFd;
  FolderIdentity m_identity;
  FolderStamp m_stamp;
};

// The identity of the folder at `path`, following links as a person naming
// it would expect.
std::error_code IdentityOfFolder(const std::string& path,
                                 FolderIdentity& identity);

// The stamp of the folder at `path` itself, not following a link there:
// read before a folder is listed or changed, it holds the times to put back
// once that is done. std::errc::not_a_directory for anything but a folder.
std::error_code StampOfFolder(const std::string& path, FolderStamp& stamp);

// Gives the folder at `path` the times of `stamp` (never its mode), not
// following a link there.
std::error_code SetFolderTimes(const std::string& path,
                               const FolderStamp& stamp);

// Raises the limit of open descriptors to the most the process may have,
// once per process, and says how many it may now hold.
std::size_t OpenDescriptorLimit();

// Whether an error from the writing side means the destination itself has
// failed (full, over quota, read-only, an I/O error, a file too large for
// it): no later write there can be trusted to succeed.
bool IsStorageFailure(std::error_code error);

// Which side of a copy an error came from.
enum class CopySide { Source, Destination };

// What became of one entry copied from one open folder into another.
struct EntryCopy {
  std::error_code error;  // empty when it was copied
  CopySide side = CopySide::Source;
  // A file whose size or modification time moved while it was read: the
  // copy may mix old and new content.
  bool changed = false;
};

// Told, on the copying thread, how a regular file's copy goes: its size
// once the source is open, then the bytes as each chunk of a few megabytes
// lands (never per small block). A link or FIFO tells it nothing.
class CopyWatch {
 public:
  virtual void Began(std::uint64_t size) = 0;
  virtual void Moved(std::uint64_t bytes) = 0;

 protected:
  ~CopyWatch() = default;
};

// Copies the entry `name` of `from` to the same name in `into`, as
// CopyFileToNew does: `kind` is what the listing said. A File keeps its
// content, permission bits and times; a Link is copied as a link; an Other
// that is a FIFO is made again as a FIFO with its mode and times. Anything
// at the target makes this fail with EEXIST and is left as it was, unless
// `replace`: then a file, link or FIFO there gives way (never a folder).
// A failed copy leaves no partial target. `watch`, when given, follows a
// regular file's copy.
EntryCopy CopyEntry(const COpenFolder& from, const COpenFolder& into,
                    const std::string& name, EntryKind kind, bool replace,
                    CopyWatch* watch = nullptr);

// Links the file `name` of `previous` (the same path in an earlier copy of
// the tree) into `into` under that name, when it is what `from` holds there
// as far as a copy could tell: both regular files of the same size,
// modification time, mode and owner. False, with nothing left at the
// target, when they differ, either is missing or no regular file, or the
// link fails for any reason (another file system, the link limit, a name
// already there): the caller copies instead. Never follows a link.
bool LinkUnchangedFile(const COpenFolder& from, const COpenFolder& previous,
                       const COpenFolder& into, const std::string& name);

}  // namespace ostrel::platform
