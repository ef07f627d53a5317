/*
 * Builds a throwaway folder under TMPDIR or /tmp for one test, fills it from a line-based
 * description, and can render it back in the same notation so tests compare whole trees as text.
 * Make and Describe share one syntax: "dir/" for a folder, "name=content" for a file with newline,
 * carriage return and backslash escaped, "name -> target" for a symbolic link, and a bare name for
 * an empty file. The destructor opens up permissions before removing the whole tree.
 */
#include "tests/support/temp_tree.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace ostrel::testing {
namespace fs = std::filesystem;
namespace {

std::string MakeTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is not an absolute path is ignored.
  std::string pattern = (tmp && tmp[0] == '/') ? tmp : "/tmp";
  pattern += "/ostrel-test-XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern becomes the path of the folder it created.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("TempTree: cannot make a folder like " + pattern);
  return pattern;
}

// Only backslash followed by n, r or another backslash is an escape. A backslash before anything
// else, or at the very end, is kept as it is.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == 'n' || next == 'r' || next == '\\')) {
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

// Read-only folders are opened up first so their entries can go. Links are
// never followed: only what lies inside the tree is touched.
void MakeRemovable(const fs::path& path) {
  std::error_code error;
  // symlink_status keeps a link to a folder from counting as a folder. On error the function
  // simply returns.
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  // Adds the owner's read, write and execute bits without removing any others.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  // Stops quietly at the first error; removal then fails silently in the destructor.
  for (fs::directory_iterator it(path, error), end; !error && it != end;
       it.increment(error))
    MakeRemovable(it->path());
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("TempTree: cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DescribeEntry(const fs::directory_entry& entry,
                          const fs::path& base) {
  // Names are relative to the described folder, for example "a/b" under base.
  const std::string name = entry.path().lexically_relative(base).string();
  const fs::file_status status = entry.symlink_status();
  // Links are checked first so they are shown as links, never as what they point to.
  if (fs::is_symlink(status))
    return name + " -> " + fs::read_symlink(entry.path()).string();
  if (fs::is_directory(status)) return name + "/";
  if (fs::is_regular_file(status))
    return name + "=" + Escape(ReadWhole(entry.path()));
  return name + " (special)";
}

}  // namespace

TempTree::TempTree() : m_strRoot(MakeTempFolder()) {}

TempTree::TempTree(std::string_view description) : TempTree() {
  Make(description);
}

TempTree::~TempTree() {
  // Without this, remove_all cannot delete entries inside folders a test made read-only. Errors
  // are ignored so the destructor never throws.
  MakeRemovable(m_strRoot);
  std::error_code error;
  fs::remove_all(m_strRoot, error);
}

std::string TempTree::Path(std::string_view relative) const {
  // An empty relative path means the root itself.
  if (relative.empty()) return m_strRoot;
  return m_strRoot + "/" + std::string(relative);
}

void TempTree::Make(std::string_view description) const {
  while (!description.empty()) {
    const std::size_t end = description.find('\n');
    std::string_view line = description.substr(0, end);
    // A last line without a newline is consumed whole.
    description.remove_prefix(end == std::string_view::npos ? description.size()
                                                            : end + 1);
    // Only leading blanks are stripped, so an all-blank line becomes empty and is skipped;
    // trailing blanks stay part of the name or content.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.empty()) continue;
    if (line.front() == '/')
      throw std::runtime_error("TempTree: absolute path in " +
                               std::string(line));
    const std::size_t equals = line.find('=');
    const std::size_t arrow = line.find(" -> ");
    // An arrow before any "=" makes a link. So "l -> a=b" links to "a=b", while "f=x -> y" is a
    // file whose content is "x -> y".
    if (arrow != std::string_view::npos && arrow < equals) {
      const fs::path link = Path(line.substr(0, arrow));
      fs::create_directories(link.parent_path());
      // The target is used exactly as written and may be relative; it need not exist.
      fs::create_symlink(std::string(line.substr(arrow + 4)), link);
    } else if (equals != std::string_view::npos) {
      Write(line.substr(0, equals), Unescape(line.substr(equals + 1)));
    } else if (line.back() == '/') {
      fs::create_directories(Path(line));
    } else {
      Write(line, {});
    }
  }
}

std::string TempTree::Describe(std::string_view relative) const {
  const fs::path base = Path(relative);
  std::vector<std::string> lines;
  std::error_code error;
  // A missing path, a file, or a link to a folder all describe as empty text.
  if (!fs::is_directory(fs::symlink_status(base, error))) return {};
  // The recursive iterator does not enter linked folders by default, so a link is listed but not
  // followed.
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(base))
    lines.push_back(DescribeEntry(entry, base));
  // Sorting makes the text independent of listing order; "a/" comes before "a/b=x".
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string TempTree::Read(std::string_view relative) const {
  return ReadWhole(Path(relative));
}

void TempTree::Write(std::string_view relative,
                     std::string_view content) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  // Truncates, so writing an existing file replaces its content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), std::streamsize(content.size()));
  out.close();
  // Checked after close so that a failure while flushing is caught as well.
  if (!out) throw std::runtime_error("TempTree: cannot write " + path.string());
}

}  // namespace ostrel::testing
