/*
 * Turns a stored "description|pattern||" filter into a wildcard by dropping its trailing bars, and
 * adds an extension to a saved name whose last part lacks a dot.
 */
#include "ui/file_filter.h"

namespace ostrel {

std::string WildcardFromFilter(const std::string& filter) {
  std::string wildcard = filter;
  while (!wildcard.empty() && wildcard.back() == '|') wildcard.pop_back();
  return wildcard;
}

std::string WithDefaultExtension(const std::string& path,
                                 const std::string& extension) {
  // A path ending in '/' names a folder.
  if (extension.empty() || path.empty() || path.back() == '/') return path;
  const size_t slash = path.rfind('/');
  const std::string name =
      slash == std::string::npos ? path : path.substr(slash + 1);
  // A leading dot names a hidden file, not an extension.
  if (name.find('.', 1) != std::string::npos) return path;
  // "a/notes" with "ini" or ".ini" gives "a/notes.ini".
  return path + (extension.front() == '.' ? "" : ".") + extension;
}

}  // namespace ostrel
