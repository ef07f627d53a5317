// Lines are kept as read (without their line ends), so every line an edit
// does not aim at is written back byte for byte. Headers and key lines are
// recognised afresh on each lookup: most files are tens of lines long, and
// ProfileTextReader serves the large ones that are read many times.
#include "platform/profile_text.h"

#include <cstddef>
#include <utility>

namespace ostrel::platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string LowerName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

// The section name of a header line, or nullopt for any other line. The name
// runs to the last "]" so that a name holding "]" reads back whole.
std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view text = Trim(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  const std::size_t close = text.rfind(']');
  if (close != std::string_view::npos) text = text.substr(0, close);
  return Trim(text);
}

// The text before the first "=" of a line inside a section, untrimmed.
std::optional<std::string_view> KeyText(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return line.substr(0, equals);
}

std::string ReadValue(std::string_view line) {
  std::string_view value = Trim(line.substr(line.find('=') + 1));
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) !=
         std::string_view::npos;
}

// Where one section's lines are: its header and the lines up to the next
// header (or the end of the file).
struct SectionRange {
  std::size_t header;
  std::size_t end;
};

std::size_t SectionEnd(const std::vector<std::string>& lines,
                       std::size_t header) {
  std::size_t end = header + 1;
  while (end < lines.size() && !HeaderName(lines[end])) ++end;
  return end;
}

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines,
                                        std::string_view section) {
  const std::string_view wanted = Trim(section);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i]);
    if (!name || !SameName(*name, wanted)) continue;
    return SectionRange{i, SectionEnd(lines, i)};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines,
                                   SectionRange range, std::string_view key) {
  const std::string_view wanted = Trim(key);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    const auto text = KeyText(lines[i]);
    if (text && SameName(Trim(*text), wanted)) return i;
  }
  return std::nullopt;
}

// The form of every key line this code writes.
std::string KeyLine(std::string_view key, std::string_view value) {
  return std::string(Trim(key)) + "=" + std::string(value);
}

void EraseLines(std::vector<std::string>& lines, bool& finalLineEnd,
                std::size_t first, std::size_t end) {
  // A line left in front of the erased ones had its line end when read.
  if (end == lines.size()) finalLineEnd = first > 0;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace

ProfileText ProfileText::Parse(std::string_view text) {
  ProfileText result;
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    result.m_lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  result.m_bFinalLineEnd = start == text.size() && !text.empty();
  if (start < text.size()) result.m_lines.emplace_back(text.substr(start));
  return result;
}

std::optional<std::string> ProfileText::Get(std::string_view section,
                                            std::string_view key) const {
  const auto range = FindSection(m_lines, section);
  if (!range) return std::nullopt;
  const auto line = FindKey(m_lines, *range, key);
  if (!line) return std::nullopt;
  return ReadValue(m_lines[*line]);
}

ProfileTextReader::ProfileTextReader(ProfileText text)
    : m_text(std::move(text)) {
  const std::vector<std::string>& lines = m_text.m_lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i]);
    if (!name) continue;
    const std::size_t end = SectionEnd(lines, i);
    // A later section of the same name is never read.
    const auto [section, first] = m_sections.try_emplace(LowerName(*name));
    for (std::size_t line = i + 1; first && line < end; ++line) {
      const auto key = KeyText(lines[line]);
      if (key) section->second.try_emplace(LowerName(Trim(*key)), line);
    }
    i = end - 1;
  }
}

std::optional<std::string> ProfileTextReader::Get(std::string_view section,
                                                  std::string_view key) const {
  const auto keys = m_sections.find(LowerName(Trim(section)));
  if (keys == m_sections.end()) return std::nullopt;
  const auto line = keys->second.find(LowerName(Trim(key)));
  if (line == keys->second.end()) return std::nullopt;
  return ReadValue(m_text.m_lines[line->second]);
}

bool ProfileText::IsWritable(std::string_view section, std::string_view key,
                             std::string_view value) {
  if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
      HasLineBreakOrNul(value)) {
    return false;
  }
  const std::string_view trimmedKey = Trim(key);
  return !Trim(section).empty() && !trimmedKey.empty() &&
         trimmedKey.find('=') == std::string_view::npos &&
         trimmedKey.front() != '[';
}

bool ProfileText::Set(std::string_view section, std::string_view key,
                      std::string_view value) {
  if (!IsWritable(section, key, value)) return false;
  const auto range = FindSection(m_lines, section);
  if (!range) {
    // A missing last line end is added first, which joining does by itself.
    std::string header(1, '[');
    header.append(Trim(section)).push_back(']');
    m_lines.push_back(std::move(header));
    m_lines.push_back(KeyLine(key, value));
    m_bFinalLineEnd = true;
    m_bChanged = true;
    return true;
  }
  const auto found = FindKey(m_lines, *range, key);
  if (found) {
    std::string& line = m_lines[*found];
    // The file's spelling of the key stays; the line takes the one form
    // that every written key line has, so the value reads back as written.
    std::string rewritten = KeyLine(*KeyText(line), value);
    if (ReadValue(line) == value || rewritten == line) return true;
    line = std::move(rewritten);
    m_bChanged = true;
    return true;
  }
  // After the section's last non-blank line: blank lines that part it from
  // the next header stay in front of that header.
  std::size_t at = range->end;
  while (at > range->header + 1 && IsBlankLine(m_lines[at - 1])) --at;
  if (at == m_lines.size()) m_bFinalLineEnd = true;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                 KeyLine(key, value));
  m_bChanged = true;
  return true;
}

void ProfileText::DeleteKey(std::string_view section, std::string_view key) {
  const auto range = FindSection(m_lines, section);
  if (!range) return;
  const auto line = FindKey(m_lines, *range, key);
  if (!line) return;
  EraseLines(m_lines, m_bFinalLineEnd, *line, *line + 1);
  m_bChanged = true;
}

void ProfileText::DeleteSection(std::string_view section) {
  const auto range = FindSection(m_lines, section);
  if (!range) return;
  EraseLines(m_lines, m_bFinalLineEnd, range->header, range->end);
  m_bChanged = true;
}

std::string ProfileText::Serialize() const {
  std::string text;
  // A first line that itself opens with a byte-order mark gets one more, which
  // Parse drops again, so the line reads back as it stands.
  if (!m_lines.empty() && m_lines.front().starts_with(kByteOrderMark)) {
    text = kByteOrderMark;
  }
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += m_lines[i];
  }
  if (m_bFinalLineEnd) text += '\n';
  return text;
}

}  // namespace ostrel::platform
