// CProfileFile: the accessor through which the system reaches one profile
// file (the registry, or a project's settings files).
//
// Nothing is cached: every read and write goes to the file, so a value one
// process writes is what the next read anywhere sees. Reads return copies,
// which stay valid however the object is used afterwards. An absent file,
// section or key reads as "" and as 0. Several changes that belong together
// go through Edit: one locked write, all of them or none.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/locked_file.h"
#include "platform/profile.h"

namespace ostrel {

// The values of one profile file as they were at one moment, read once.
// Reads as CProfileFile reads; later writes to the file are not seen.
class CProfileSnapshot {
 public:
  std::string ReadString(std::string_view section, std::string_view key) const;
  int ReadInt(std::string_view section, std::string_view key) const;
  std::string ReadIndexed(std::string_view section, int key) const;

 private:
  friend class CProfileFile;
  explicit CProfileSnapshot(const std::string& path) : m_snapshot(path) {}

  platform::ProfileSnapshot m_snapshot;
};

// The changes of one CProfileFile::Edit, made to the file's text as it
// stands under the lock. Reads see the changes made so far. A value the file
// cannot hold (see platform/profile.h) refuses the whole edit.
class CProfileEdit {
 public:
  int ReadInt(std::string_view section, std::string_view key) const;

  void WriteString(std::string_view section, std::string_view key,
                   std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, int value);
  void WriteIndexed(std::string_view section, int key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

 private:
  friend class CProfileFile;
  explicit CProfileEdit(platform::ProfileText& text) : m_text(text) {}

  platform::ProfileText& m_text;
  bool m_bRefused = false;
};

class CProfileFile {
 public:
  CProfileFile() = default;
  explicit CProfileFile(std::string path) : m_strPath(std::move(path)) {}
  // Writes meet a symbolic link at the path as `links` says (see
  // platform::ModifyLockedFile); the default follows it.
  CProfileFile(std::string path, platform::LinkRule links)
      : m_strPath(std::move(path)), m_links(links) {}
  CProfileFile(const CProfileFile&) = delete;
  CProfileFile& operator=(const CProfileFile&) = delete;

  // Points the object at `path` and makes the file: an existing file is left
  // alone unless `recreate`, in which case it is emptied. Returns true when
  // the file was already there and left alone. `hidden` has no effect on
  // this platform (dot-less names stay visible) but is kept for the callers.
  bool Create(const std::string& path, bool hidden, bool recreate);
  // Points the object at `path` without touching the file.
  void SetPath(const std::string& path);
  const std::string& GetPath() const { return m_strPath; }

  bool WriteString(std::string_view section, std::string_view key,
                   std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool WriteIndexed(std::string_view section, int key, std::string_view value);
  // Removes the key's line; an absent key or section is no failure.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  // Makes every change of `change` in one write of the file. False when a
  // value was refused (nothing is written then) or the write failed.
  bool Edit(const std::function<void(CProfileEdit&)>& change);

  std::string ReadString(std::string_view section, std::string_view key) const;
  // Leading blanks, an optional sign, then digits up to the first non-digit:
  // "12abc" reads 12, "-3" reads -3, "abc" and "" read 0.
  int ReadInt(std::string_view section, std::string_view key) const;
  std::string ReadIndexed(std::string_view section, int key) const;

  // Reads the whole file once, for many reads of one consistent version.
  CProfileSnapshot Snapshot() const { return CProfileSnapshot(m_strPath); }

 private:
  std::string m_strPath;
  bool m_bHidden = false;
  platform::LinkRule m_links = platform::LinkRule::Follow;
};

}  // namespace ostrel
