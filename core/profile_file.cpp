// Every call goes straight to the platform's profile functions; nothing is
// kept but the path, so several objects (and processes) on one file agree.
#include "core/profile_file.h"

#include "core/text.h"
#include "platform/file_system.h"
#include "platform/path_limit.h"
#include "platform/profile.h"
#include "platform/text_file.h"

namespace ostrel {

bool CProfileFile::Create(const std::string& path, bool hidden, bool recreate) {
  m_bHidden = hidden;
  m_strPath = path;
  if (platform::PathExists(m_strPath) && !recreate) return true;
  // A read-only file left by an earlier run must not stop the fresh start.
  // Failures are not reported here: the first write fails on its own.
  (void)platform::SetAttributes(m_strPath, platform::FileAttributes::Normal);
  // Replacing through the profile lock keeps a concurrent writer from
  // interleaving with the truncation.
  (void)platform::ReplaceTextFile(m_strPath, "", m_links);
  return false;
}

void CProfileFile::SetPath(const std::string& path) { m_strPath = path; }

bool CProfileFile::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  return platform::WriteProfileString(m_strPath, section, key, value, m_links);
}

bool CProfileFile::WriteInt(std::string_view section, std::string_view key,
                            int value) {
  return WriteString(section, key, std::to_string(value));
}

bool CProfileFile::WriteIndexed(std::string_view section, int key,
                                std::string_view value) {
  return WriteString(section, std::to_string(key), value);
}

bool CProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  return platform::DeleteProfileKey(m_strPath, section, key, m_links);
}

bool CProfileFile::DeleteSection(std::string_view section) {
  return platform::DeleteProfileSection(m_strPath, section, m_links);
}

bool CProfileFile::Edit(const std::function<void(CProfileEdit&)>& change) {
  return platform::EditProfileText(
      m_strPath,
      [&change](platform::ProfileText& text) {
        CProfileEdit edit(text);
        change(edit);
        return !edit.m_bRefused;
      },
      m_links);
}

std::string CProfileFile::ReadString(std::string_view section,
                                     std::string_view key) const {
  return platform::GetProfileString(m_strPath, section, key,
                                    platform::kPathBufferSize);
}

int CProfileFile::ReadInt(std::string_view section,
                          std::string_view key) const {
  return ParseLeadingInt(ReadString(section, key));
}

std::string CProfileFile::ReadIndexed(std::string_view section, int key) const {
  return ReadString(section, std::to_string(key));
}

std::string CProfileSnapshot::ReadString(std::string_view section,
                                         std::string_view key) const {
  return m_snapshot.Get(section, key, platform::kPathBufferSize);
}

int CProfileSnapshot::ReadInt(std::string_view section,
                              std::string_view key) const {
  return ParseLeadingInt(ReadString(section, key));
}

std::string CProfileSnapshot::ReadIndexed(std::string_view section,
                                          int key) const {
  return ReadString(section, std::to_string(key));
}

// Only numbers are read inside an edit; a number is never cut by the
// buffer that a text read is held to.
int CProfileEdit::ReadInt(std::string_view section,
                          std::string_view key) const {
  return ParseLeadingInt(m_text.Get(section, key).value_or(std::string()));
}

void CProfileEdit::WriteString(std::string_view section, std::string_view key,
                               std::string_view value) {
  // Once refused, nothing more is changed: the edit is dropped anyway.
  if (!m_bRefused && !m_text.Set(section, key, value)) m_bRefused = true;
}

void CProfileEdit::WriteInt(std::string_view section, std::string_view key,
                            int value) {
  WriteString(section, key, std::to_string(value));
}

void CProfileEdit::WriteIndexed(std::string_view section, int key,
                                std::string_view value) {
  WriteString(section, std::to_string(key), value);
}

void CProfileEdit::DeleteKey(std::string_view section, std::string_view key) {
  if (!m_bRefused) m_text.DeleteKey(section, key);
}

void CProfileEdit::DeleteSection(std::string_view section) {
  if (!m_bRefused) m_text.DeleteSection(section);
}

}  // namespace ostrel
