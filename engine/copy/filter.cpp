// The terms are sorted once, at load, into two sets by kind, so a name is
// tested with two lookups instead of a pass over every term; the result is
// the same as comparing term by term in file order, since only whether some
// term matches is asked, never which.
#include "engine/copy/filter.h"

#include "core/text.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace ostrel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only a to z are folded: a locale's case rules would make a term match
// differently from one machine to the next.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// From the last "." to the end, or the whole name when it has none.
std::string_view ExtensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot);
}

// "." alone or ".xyz": a term that stands for an extension.
bool IsExtensionTerm(std::string_view term) {
  return !term.empty() && term.front() == '.' &&
         term.find('.', 1) == std::string_view::npos;
}

// The lines before the first line that opens with "[", without their line
// ends ("\n", "\r\n" or a lone "\r").
std::vector<std::string> HeadLinesOf(std::string_view text) {
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string> lines;
  for (const std::string_view line : TextLines(text)) {
    if (line.starts_with('[')) break;
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace

bool CFilter::Load(const std::string& exclusionsPath) {
  std::string content;
  if (platform::ReadTextFile(exclusionsPath, content)) return false;
  std::vector<std::string> lines = HeadLinesOf(content);
  // An empty head still holds one term, the empty one, which matches
  // nothing: exclude mode then copies everything.
  if (lines.empty()) lines.emplace_back();
  for (std::string& line : lines) {
    const std::string term = UpperAscii(line);
    if (IsExtensionTerm(term))
      m_extensionTerms.insert(term);
    else if (!term.empty())
      m_nameTerms.insert(term);
    m_terms.push_back(std::move(line));
  }
  return true;
}

bool CFilter::NoTermMatches(std::string_view name) const {
  if (m_terms.empty()) return true;
  const std::string upper = UpperAscii(name);
  return !m_nameTerms.contains(upper) &&
         !m_extensionTerms.contains(std::string(ExtensionOf(upper)));
}

bool CFilter::ContainsMatch(const std::string& folder, bool descend) const {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries)) return false;
  return ContainsMatch(entries, descend);
}

bool CFilter::ContainsMatch(const std::vector<platform::FolderEntry>& entries,
                            bool descend) const {
  for (const platform::FolderEntry& entry : entries) {
    // Only real folders are folders here: a link is tested by its own name,
    // like a file, and never entered.
    if (entry.kind == platform::EntryKind::Folder && !descend) continue;
    if (!NoTermMatches(entry.name)) return true;
  }
  return false;
}

}  // namespace ostrel
