// Profile files: sections of "key=value" lines, read and written one value at
// a time (or several values as one write), the way every settings file of
// the system is kept.
//
// Names match without regard to ASCII letter case; blanks around names and
// values, and a value's surrounding double quotes, are dropped on read. A
// missing file, section or key reads as the empty text, and so does a file
// that cannot be read (see ReadTextFile: a FIFO or a device is refused at
// once); reading never creates a file. Writes to anything but a regular file
// fail and leave it as it is. A write replaces a value where it stands, adds a
// new key at the end of its section and a new section at the end of the file,
// creates a missing file, and leaves every other line where it is (the filter
// lines at the head of Exclusions.ini live on that). With duplicates, the first
// one counts.
//
// Each write is a read-modify-write under an exclusive lock on the file, and
// replaces the file atomically: readers in other processes see the old or the
// new file, never half of one, and writers of different keys lose nothing.
// A write of an unchanged value leaves the file untouched. Files are UTF-8
// with "\n" line ends; "\r\n" and lone "\r" are read too.
//
// Text that would add lines to the file (a line break in any name or value,
// a key holding "=" or opening with "[") is refused: the call returns false
// and the file is unchanged.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/locked_file.h"
#include "platform/profile_text.h"

namespace ostrel::platform {

// The value, cut to its first (bufferSize - 1) bytes like a read into a
// buffer of that size (never inside a UTF-8 sequence).
std::string GetProfileString(const std::string& path, std::string_view section,
                             std::string_view key, std::size_t bufferSize);

bool WriteProfileString(const std::string& path, std::string_view section,
                        std::string_view key, std::string_view value,
                        LinkRule links = LinkRule::Follow);

// Removes the key's line. Removing something absent succeeds.
bool DeleteProfileKey(const std::string& path, std::string_view section,
                      std::string_view key, LinkRule links = LinkRule::Follow);

// Removes the section's header and all its lines. Absent: succeeds.
bool DeleteProfileSection(const std::string& path, std::string_view section,
                          LinkRule links = LinkRule::Follow);

// Every write below takes a LinkRule for a symbolic link at the file's path
// (see ModifyLockedFile): the registry follows one, the files in a backup
// folder refuse one.
//
// Several changes as one write: `edit` gets the file's text as it stands
// under the lock ("" for a missing file), reads and changes it, and the file
// is replaced once, so readers and a crash see all the changes or none, and
// writers of other keys meanwhile lose nothing. When `edit` returns false
// (it was handed text the file cannot hold) nothing is written and the call
// fails. A missing file is created only when something changed.
using ProfileTextEdit = std::function<bool(ProfileText&)>;
bool EditProfileText(const std::string& path, const ProfileTextEdit& edit,
                     LinkRule links = LinkRule::Follow);

// The file as it was at one moment, read once: for a reader that wants many
// values of one consistent version (a list loaded while another process may
// rewrite the file). Values read as GetProfileString reads them.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(const std::string& path);
  std::string Get(std::string_view section, std::string_view key,
                  std::size_t bufferSize) const;

 private:
  ProfileTextReader m_text;
};

}  // namespace ostrel::platform
