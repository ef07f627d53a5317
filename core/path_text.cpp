/*
 * Path operations done purely on "/"-separated text; nothing touches the file system. The helpers
 * that return string_view give slices of their argument, so that argument must outlive the result.
 * IsSameOrInside expects both paths to have been through NormalisePathText already.
 */
#include "core/path_text.h"

#include <vector>

namespace ostrel {
namespace {

constexpr char kSeparator = '/';

bool EndsWithSlash(std::string_view path) {
  return !path.empty() && path.back() == kSeparator;
}

}  // namespace

std::string WithTrailingSlash(std::string_view path) {
  std::string out(path);
  if (!EndsWithSlash(path)) out += kSeparator;
  return out;
}

std::string_view WithoutTrailingSlash(std::string_view path) {
  if (EndsWithSlash(path)) path.remove_suffix(1);
  return path;
}

// The size check keeps the root: "//" gives "/", and "/a//" gives "/a".
std::string_view WithoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && EndsWithSlash(path)) path.remove_suffix(1);
  return path;
}

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind(kSeparator);
  // A path ending in "/" gives an empty component, since nothing follows the last slash.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view UpToLastSlash(std::string_view path) {
  const std::size_t slash = path.rfind(kSeparator);
  // The slash stays in the result: "/a/b" gives "/a/" and "/x" gives "/".
  return slash == std::string_view::npos ? std::string_view()
                                         : path.substr(0, slash + 1);
}

bool IsSingleComponent(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find(kSeparator) == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Traced example: "/a/./b//../c" keeps a, skips "." and the empty component, keeps b, pops it on
// "..", keeps c, and gives "/a/c".
std::string NormalisePathText(std::string_view path) {
  if (path.empty() || path.front() != kSeparator) return std::string(path);
  std::vector<std::string_view> kept;
  while (!path.empty()) {
    path.remove_prefix(1);  // the separator before the component
    const std::size_t end = path.find(kSeparator);
    const std::string_view component = path.substr(0, end);
    path.remove_prefix(component.size());
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!kept.empty()) kept.pop_back();  // ".." of the root is the root
      continue;
    }
    kept.push_back(component);
  }
  // Both "/" and "/.." leave nothing kept and come out as "/".
  if (kept.empty()) return std::string(1, kSeparator);
  std::string out;
  for (const std::string_view component : kept) {
    out += kSeparator;
    out += component;
  }
  return out;
}

// A relative or empty path is never inside anything. Trailing slashes are ignored, so "/a/b/" is
// inside "/a/", and equal paths count as inside.
bool IsSameOrInside(std::string_view inner, std::string_view outer) {
  if (inner.empty() || outer.empty() || inner.front() != kSeparator ||
      outer.front() != kSeparator)
    return false;
  inner = WithoutTrailingSlashes(inner);
  outer = WithoutTrailingSlashes(outer);
  if (outer.size() == 1) return true;  // the root holds every path
  // "/ab" starts with "/a" but is beside it: the next character decides.
  return inner.starts_with(outer) &&
         (inner.size() == outer.size() || inner[outer.size()] == kSeparator);
}

}  // namespace ostrel
