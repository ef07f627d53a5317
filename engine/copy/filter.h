// The filter of one backup: the terms of the head of Exclusions.ini, and
// whether a name matches one of them.
//
// A term that begins with "." and holds no other "." matches an extension
// ("." and all after the name's last "."), any other term the whole name;
// only the letters a to z are compared without regard to case. An empty
// term matches nothing. Matching costs the same however many terms there
// are.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"

namespace ostrel {

class CFilter {
 public:
  // Reads the terms: every line of the file before the first line that
  // begins with "[" (an empty head is one empty term), added to those
  // already read. False when the file cannot be read; nothing is added.
  bool Load(const std::string& exclusionsPath);
  // True when no term matches `name` (a file or folder's own name).
  bool NoTermMatches(std::string_view name) const;
  // True when a term matches a file directly inside `folder`, or, with
  // `descend`, a subfolder directly inside it. False when it cannot be
  // listed.
  bool ContainsMatch(const std::string& folder, bool descend) const;
  // The same test over a folder's entries, already listed.
  bool ContainsMatch(const std::vector<platform::FolderEntry>& entries,
                     bool descend) const;

  // The terms as written, in file order. None: no filter was loaded.
  const std::vector<std::string>& Terms() const { return m_terms; }
  int TermCount() const { return static_cast<int>(m_terms.size()); }

 private:
  std::vector<std::string> m_terms;
  // The terms upper-cased (a to z), split by kind, for matching by lookup.
  std::unordered_set<std::string> m_nameTerms;
  std::unordered_set<std::string> m_extensionTerms;
};

}  // namespace ostrel
