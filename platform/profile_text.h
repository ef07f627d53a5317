// The text of one profile file, parsed into lines, and the edits the profile
// functions make to it. Pure: no file is touched here (profile_posix.cpp adds
// the files and the locking), so every rule can be tested and fuzzed alone.
//
// A line whose first non-blank character is "[" is a section header; its name
// runs to the last "]" on the line (or to the line's end), trimmed. A line
// holding "=" inside a section is a key line: the key is the trimmed text
// before the first "=", the value the trimmed text after it, without one pair
// of surrounding double quotes. All other lines (blank lines, comments, the
// filter lines before the first header) are kept as they are and never match.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrel::platform {

class ProfileText {
 public:
  // Any bytes: "\n", "\r\n" and lone "\r" end lines; a UTF-8 byte-order mark
  // at the start is dropped.
  static ProfileText Parse(std::string_view text);

  // The value, or nullopt when the section or key is absent.
  std::optional<std::string> Get(std::string_view section,
                                 std::string_view key) const;

  // False when the text would add lines or could not be read back (see
  // IsWritable); otherwise the edit is made (or nothing, when the value
  // is already there) and true returned.
  bool Set(std::string_view section, std::string_view key,
           std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

  // Whether Set would accept this section, key and value.
  static bool IsWritable(std::string_view section, std::string_view key,
                         std::string_view value);

  // The lines joined with "\n"; the last line keeps or lacks its line end as
  // it was read, except that a section appended after it gets one first.
  // Parse(Serialize()) gives the same lines back (a first line that opens
  // with a byte-order mark is written with one more, which Parse drops).
  std::string Serialize() const;

  // Whether an edit changed anything since Parse.
  bool Changed() const { return m_bChanged; }

 private:
  friend class ProfileTextReader;

  std::vector<std::string> m_lines;
  bool m_bFinalLineEnd = false;
  bool m_bChanged = false;
};

// A parsed text that is only read, each section and key found once: a
// reader of many values in a large file (a registry of thousands of
// projects) would otherwise scan the whole file for every value. Reads as
// ProfileText::Get reads; of sections with the same name the first counts.
class ProfileTextReader {
 public:
  explicit ProfileTextReader(ProfileText text);

  std::optional<std::string> Get(std::string_view section,
                                 std::string_view key) const;

 private:
  // Names in lower case: of each section (the first of its name), the line
  // of each key (the first of its name).
  using KeyLines = std::unordered_map<std::string, std::size_t>;
  ProfileText m_text;
  std::unordered_map<std::string, KeyLines> m_sections;
};

}  // namespace ostrel::platform
